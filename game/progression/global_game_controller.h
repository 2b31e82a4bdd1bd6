#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "game/data/car_model.h"
#include "game/data/level_meta.h"
#include "game/data/weapon_state.h"
#include "game/services/i_qp_event_listener.h"
#include "game/services/reward_sink.h"

namespace game {

class GlobalDataHandler;

/// The game-wide controller for the whole run: it leaves the intro scene once the game data is loaded
/// and the services' consent step is resolved, keeps the currencies, energy, experience and player
/// level in memory and writes them to the saved state on every change, owns the equipped weapon's
/// upgrade state and the equipped car, counts the power-ups and holds the selected mission.
class GlobalGameController : public engine::PersistentSingleton<GlobalGameController>,
                             public QuorvanePackage::IQpEventListener,
                             public RewardSink {
public:
    static constexpr std::int32_t kMaxEnergy = 10;
    /// System memory above which the high quality settings are used.
    static constexpr int kHighQualityMemoryMb = 1400;

    /// Spare flag, set when the controller starts.
    bool isActiveDailyReward = false;
    std::int32_t spotterPowerUp = 3;
    std::int32_t slowmoPowerUp = 3;
    std::int32_t stablePowerUp = 3;
    /// Spare flag.
    bool goodToGo = false;
    /// Set by the mission end screen; the main menu clears it and opens the missions screen.
    bool openToMainMenu = false;
    std::string equippedWeaponKey = "M24";
    std::string equippedCarKey = "pickup";
    /// The equipped weapon's upgrades and stats; none until the data is loaded.
    std::optional<WeaponState> equippedWeaponState;
    /// The mission selected to be played; null when none is.
    std::shared_ptr<LevelMeta> selectedLevel;
    /// The equipped car's model; null when its key has none.
    std::shared_ptr<CarModel> equippedCarModel;
    /// Chosen at start from the device memory; the menu traffic spawns all its cars when set.
    static inline bool highQualitySettings = false;
    /// Per-frame hook with the frame's seconds; called once a frame while it has callbacks.
    engine::Signal<float> customUpdateDelegates;
    /// Spare counter.
    std::int32_t videAdOpp = 0;

    // Boot ---------------------------------------------------------------------------------------------
    /// The data store has loaded (its data-loaded notification).
    void OnDataLoadedFromFiles();
    /// Reacts to GdprDialogueResolved only.
    void EventHeard(QuorvanePackage::QuorvanePackageEvents event,
                    const QuorvanePackage::QpEventArgument& argument) override;
    void StartListening() override;
    void StopListening() override;
    bool isDataLoadedFromFiles() const { return m_dataLoadedFromFiles; }
    bool isGameFactoryInited() const { return m_gameFactoryInited; }

    // Currencies: the setters add a signed amount (negative spends) and save. ------------------------
    void setGold(std::int32_t amount) override;
    std::int32_t getGold() const { return currentGold; }
    bool isEnoughGold(std::int32_t price) const;
    void setMoney(std::int32_t amount) override;
    std::int32_t getMoney() const { return currentMoney; }
    bool isEnoughMoneyFor(std::int32_t price) const;

    // Energy, 0 to 10 -----------------------------------------------------------------------------------
    std::int32_t getCurrentEnergy() const { return currentEnergy; }
    /// Adds the delta, clamped to 0 to 10, and saves.
    void changeEnergy(std::int32_t delta) override;
    /// Sets the energy, clamped to 0 to 10, and saves.
    void forceSetEnergy(std::int32_t value);
    bool isEnoughEnergy(std::int32_t amount) const;

    // Experience and player level ---------------------------------------------------------------------
    /// Adds experience, recomputes the level and saves.
    void addToXp(std::int32_t amount);
    std::int32_t getCurrentXp() const { return currentXp; }
    std::int32_t getCurrentLevel() const { return currentLevel; }
    /// Progress towards the next player level, 0 to 1.
    float getLevelProgress() const { return currentLevelLeftOver; }
    /// Computes the player level and its progress from the total experience.
    void setLevels();

    // Ownership and equipment -------------------------------------------------------------------------
    bool isWeaponOwned(std::string_view weaponKey) const;
    bool isCarOwned(std::string_view carKey) const;
    /// Records a weapon as owned (an owned one stays as it is); the caller pays.
    void buyWeapon(const std::string& weaponKey);
    void buyCar(const std::string& carKey);
    /// Equips the weapon with its saved upgrades and stores it as "equippedGun".
    void equipThisWeapon(const std::string& weaponKey);
    /// Equips the car (its model when it has one) and stores it as "equippedCar".
    void equipThisCar(const std::string& carKey);
    const std::string& getEquipedWeaponKey() const { return equippedWeaponKey; }
    const std::string& getEquipedCarKey() const { return equippedCarKey; }

    // Power-ups "spotter", "slowmo", "stable" -------------------------------------------------------
    /// Spends one of a known power-up with a count above 0 and saves; false otherwise.
    bool usePowerUp(std::string_view name);
    /// Adds to a known power-up's count in the saved state without writing the file.
    void incrementPowerup(std::string_view name, std::int32_t amount);
    /// The count of a power-up; 0 for an unknown name.
    std::int32_t powerUpCount(std::string_view name) const;

    // Missions ----------------------------------------------------------------------------------------
    void SetThisLevel(std::shared_ptr<LevelMeta> level) { selectedLevel = std::move(level); }
    /// Selects the mission of a level key; none when the key has no mission.
    void SetThisLevel(std::string_view levelKey);
    /// A mission is selected, it has an energy requirement, and the energy covers it.
    bool isLevelStartable() const;
    /// Loads the selected mission's scene (named by its level key) asynchronously.
    void LoadCurrentlySelectedLevel();
    /// The selected mission's level key; empty when none is selected.
    std::string selectedLevelKey() const;

    // Other -------------------------------------------------------------------------------------------
    /// Cycles the stored "Sharing" counter 0, 1, 2, 3, 0, ...
    void setSharing();
    std::int32_t getSharing() const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void LoadNextScene();
    void setUpPowerups();
    void saveGameState();
    void chooseQualitySettings();
    /// The count member of a power-up name; null for an unknown name.
    static std::int32_t GlobalGameController::*powerUp(std::string_view name);
    GlobalDataHandler& store() const;

    std::int32_t currentGold = 0;
    std::int32_t currentMoney = 0;
    std::int32_t currentLevel = 0;
    float currentLevelLeftOver = 0.0f;
    std::int32_t currentEnergy = 0;
    std::int32_t currentXp = 0;
    std::int32_t xpRequiredForFirstLevel = 320;
    std::int32_t xpPerLevelAdder = 300;
    bool m_dataLoadedFromFiles = false;
    bool m_gameFactoryInited = false;
    /// The next scene was asked for; it is asked for once.
    bool m_nextSceneRequested = false;
    int m_dataLoadedSubscription = 0;
    int m_eventSubscription = 0;
};

}  // namespace game
