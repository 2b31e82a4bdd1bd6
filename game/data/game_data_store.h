#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/plist_value.h"
#include "game/data/car_model.h"
#include "game/data/level_meta.h"
#include "game/data/level_model.h"
#include "game/data/level_type_enum.h"
#include "game/data/misc_model.h"
#include "game/data/player_model.h"
#include "game/data/weapon_model.h"

namespace game {

/// The game's data: the static models read from "StaticData.plist" and the player's saved state read
/// from "GameStateData.plist", with the look-ups and saved-state accessors the game uses.
/// GlobalDataHandler runs the loading over frames on top of it; tests and tools use it directly.
class GameDataStore {
public:
    template <class Model>
    using ModelTable =
        std::unordered_map<std::string, std::shared_ptr<Model>, engine::io::PlistKeyHash, std::equal_to<>>;

    static constexpr std::string_view gameStateFileName = "GameStateData.plist";
    static constexpr std::string_view staticDataFileName = "StaticData.plist";

    /// The whole saved state.
    engine::io::Hashtable gameStateTable = engine::io::makeHashtable();
    /// True once the static data is parsed; the model look-ups answer only then.
    bool isReady = false;

    virtual ~GameDataStore() = default;

    /// Where SaveGameState writes the saved state.
    void setGameStatePath(std::filesystem::path path) { m_gameStatePath = std::move(path); }
    const std::filesystem::path& gameStatePath() const { return m_gameStatePath; }

    // Loading -------------------------------------------------------------------------------------
    /// Parses the saved-state text into gameStateTable. A document that cannot be read is kept beside
    /// the state file as "GameStateData.plist.broken" before the first save overwrites it; so is one
    /// whose values a change resets because they are of the wrong kind or unreadable.
    void parseGameState(std::string_view text);
    /// Marks the saved state as unreadable (the file could not be read at all).
    void markGameStateUnreadable();
    /// Empties the five model tables.
    void createModelTables();
    /// Parses a static-data document into a hashtable (codec failures are logged, the rest is kept).
    static engine::io::Hashtable readStaticDocument(std::string_view text);
    /// A section of a static-data document; null (logged) when it is missing or not a hashtable.
    static engine::io::Hashtable staticSection(const engine::io::Hashtable& document, std::string_view name);
    /// Runs the five section parsers on a parsed static-data document, in order.
    void parseStaticSections(const engine::io::Hashtable& document);

    /// Section parsers. A missing section leaves its table empty; a record that cannot be read is
    /// logged and stops its list (the records before it stay).
    void ParseCarModels(const engine::io::Hashtable& section);
    void ParseWeaponModels(const engine::io::Hashtable& section);
    void ParseLevelModel(const engine::io::Hashtable& section);
    void parsePlayerModel(const engine::io::Hashtable& section);
    void parseMiscModel(const engine::io::Hashtable& section);

    // Model look-ups: null while not ready or for an unknown key. -----------------------------------
    std::shared_ptr<CarModel> getCarModelForKey(std::string_view carKey) const;
    std::shared_ptr<WeaponModel> getWeaponModelForKey(std::string_view gunKey) const;
    std::shared_ptr<LevelMeta> getLevelForKey(std::string_view levelKey) const;
    std::shared_ptr<PlayerModel> getPlayerModel() const;
    std::shared_ptr<MiscModel> getMiscModel() const;
    /// The number of level keys containing "{region}-{type}" (a plain substring test: region 1 also
    /// counts region 11).
    int GetTotalNumberOfPlistLevels(LevelTypeEnum type, int region) const;
    int GetTotalNumberOfPlistLevels(std::string_view typeKey, int region) const;

    /// Every model, whether or not the store is ready (content checks).
    const ModelTable<WeaponModel>& allWeapons() const { return weaponTable; }
    const ModelTable<CarModel>& allCars() const { return carsTable; }
    const ModelTable<LevelMeta>& allLevels() const { return levelTable; }

    // Saved state. Only the operations that say so write the file. ----------------------------------
    std::int32_t GetCurrentGold() const { return stateInt("gold"); }
    std::int32_t GetCurrentMoney() const { return stateInt("money"); }
    std::int32_t GetCurrentEnergy() const { return stateInt("energy"); }
    std::int32_t GetCurrentXp() const { return stateInt("xp"); }
    void SetCurrentGold(std::int32_t gold) { setState("gold", gold); }
    void SetCurrentMoney(std::int32_t money) { setState("money", money); }
    void SetCurrentEnergy(std::int32_t energy) { setState("energy", energy); }
    void SetCurrentXp(std::int32_t xp) { setState("xp", xp); }

    /// Sets "upgradedWeapons"[weapon][code] to the level text. The saving operations that take a key
    /// refuse an empty one (logged, nothing changes): the file could not be read back.
    void SaveWeaponUpgradeState(std::string_view weaponKey, std::string_view code, std::string_view level);
    /// The saved level of a weapon's upgrade code (0 when missing); true when it is not 0.
    bool GetUpgradeState(std::string_view weaponKey, std::string_view code, int& level) const;

    /// Stores the car's health and writes the file.
    void SaveCarHealth(std::string_view carKey, std::int32_t health);
    /// The car's stored health; a car with none gets 100, stored and written.
    std::int32_t GetCarHealth(std::string_view carKey);

    /// Stores the equipped weapon and writes the file.
    void SaveEquippedWeapon(std::string_view gunKey);
    /// Stores the equipped car and writes the file.
    void SaveEquippedCar(std::string_view carKey);
    std::string GetEquippedWeapnKey() const { return stateText("equippedGun"); }
    std::string GetEquippedCarKey() const { return stateText("equippedCar"); }

    bool IsWeaponBought(std::string_view gunKey) const { return isBought(gunKey); }
    bool IsCarBought(std::string_view carKey) const { return isBought(carKey); }
    /// Adds the weapon to "isBought" (an owned weapon stays as it is) and writes the file.
    void BuyThisWeapon(std::string_view gunKey) { buy(gunKey, "BuyThisWeapon"); }
    /// Adds the car to "isBought" (an owned car stays as it is) and writes the file.
    void BuyThisCar(std::string_view carKey) { buy(carKey, "BuyThisCar"); }

    /// The power-up count, or 3 for a name the saved state does not hold.
    std::int32_t GetPowerupValue(std::string_view name) const;
    void SetPowerupValue(std::string_view name, std::int32_t count);

    /// When energy was last granted, as date-time text; empty when never.
    std::string getEnergyTimer() const;
    /// Stores the energy timer text and writes the file.
    void setEnergyTimer(std::string_view text);

    /// Writes the whole saved state to its file; false when it could not be written, which
    /// engine::io::SaveMonitor tells once. The state in memory stays and the next save writes it all.
    bool SaveGameState();

    // Mission progress: "levelStatus" is a list by region of hashtables from the mission type key to
    // hashtables from the level number text to a LevelModel record. Queries never create entries. ---
    /// The "levelStatus" list; null when the saved state has none.
    engine::io::ArrayList GetLevelSaveStatesTable() const;
    /// The mission's saved record; nothing when its region, type or level number has no readable entry.
    std::optional<LevelModel> GetLevelModelForLevelMeta(const LevelMeta& level) const;
    /// Whether the mission's saved status is the state; a mission without a record is Locked only.
    bool IsLevelStatusEqualTo(std::string_view levelKey, LevelLockState state) const;
    /// The missions of a region and type, in level-number order, whose status is the state.
    std::vector<std::shared_ptr<LevelMeta>> GetAllLevelsForRegionAndMissionTypeAndState(
        int region, LevelTypeEnum type, LevelLockState state) const;
    /// The mission offered by default: the highest-numbered Unlocked one of the region and type, else
    /// mission 0; null when the region or type has no saved entry (or the store has no such mission).
    std::shared_ptr<LevelMeta> GetHighestUnlockedMissionModelForRegionAndType(int region,
                                                                              LevelTypeEnum type) const;
    /// Stores the mission's record, creating its region and type entries as needed, and writes the file.
    void SetMissionTypeLockStatus(const LevelMeta& level, const LevelModel& model);
    /// Opens the next mission of the won mission's region and type (the last one opens itself again)
    /// and writes the file.
    void UnlockNextMission(const LevelMeta& level);

private:
    /// A sub-table of the saved state, created when missing so a damaged state file still takes writes.
    engine::io::Hashtable stateTable(std::string_view key);
    std::int32_t stateInt(std::string_view key) const;
    std::string stateText(std::string_view key) const;
    void setState(std::string_view key, engine::io::PlistValue value);
    /// A sub-table of the saved state, or null (with a warning) when it is missing.
    engine::io::Hashtable findStateTable(std::string_view key) const;
    bool isBought(std::string_view key) const;
    /// The saved records of a region's missions of a type; null when there are none.
    engine::io::Hashtable findLevelRecords(int region, LevelTypeEnum type) const;
    /// The records table of a region and type, created (with the regions before it) when missing.
    engine::io::Hashtable levelRecords(int region, LevelTypeEnum type);
    void buy(std::string_view key, std::string_view operation);
    /// Puts a value in a slot of the saved state; a value of another kind it replaces is kept on disk first.
    void replaceValue(engine::io::PlistValue& slot, std::string_view key, engine::io::PlistValue value);
    /// A sub-table under `key` of `parent`, put in place of a missing entry or one of another kind.
    engine::io::Hashtable ensureTable(const engine::io::Hashtable& parent, std::string_view key);
    /// Has the next save copy the state file to "GameStateData.plist.broken" first (the first reason wins).
    void keepGameStateBeforeSaving(std::string reason) const;
    void keepBrokenGameState();

    ModelTable<WeaponModel> weaponTable;
    ModelTable<LevelMeta> levelTable;
    ModelTable<PlayerModel> playerTable;
    ModelTable<MiscModel> miscTable;
    ModelTable<CarModel> carsTable;
    std::filesystem::path m_gameStatePath;
    /// Why the state file must be kept before the next save overwrites it; empty when it need not be.
    mutable std::string m_keepReason;
};

}  // namespace game
