/*
 * Boots the game, then holds the player's figures in memory and passes changes on to the data
 * store. Boot waits for two signals that may come in either order: the store's data being loaded
 * and the consent dialogue being resolved. Both end in LoadNextScene, which moves on once both
 * flags are set. After the load, the currency, energy and experience setters change a member and
 * call saveGameState, while equipment and power-ups write their own entries to the store. Figures
 * changed before the load are not saved, and the load overwrites them.
 */
#include "game/progression/global_game_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/tween/tween_manager.h"
#include "game/data/global_data_handler.h"
#include "game/data/level_type_enum.h"
#include "game/data/saturating.h"
#include "game/progression/device_memory.h"
#include "game/progression/global_energy_handler.h"
#include "game/progression/intro_scene_ui_controller.h"
#include "game/services/qp_events_handler.h"

namespace game {

using engine::Log;
using QuorvanePackage::QpEventsHandler;
using QuorvanePackage::QuorvanePackageEvents;

namespace {

constexpr const char* kSharingKey = "Sharing";
constexpr std::int32_t kSharingCycle = 3;
constexpr const char* kDefaultOptionKeys[] = {"music", "audio", "notifs", "blood", "graphics"};

// Takes 64 bits so that callers can add two 32-bit numbers without overflow before the clamp. The
// result lies between 0 and 10, so the cast back loses nothing.
std::int32_t clampEnergy(std::int64_t energy) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(energy, 0, GlobalGameController::kMaxEnergy));
}

}  // namespace

// Subscribes before looking at the store's state, so the announcement is caught either by the
// callback or by the check at the end. Should both happen, the second OnDataLoadedFromFiles
// returns at once. The callback goes through a Ref and tests it, as the store may keep the
// callback longer than the controller lives.
void GlobalGameController::awake() {
    GlobalDataHandler* data = GlobalDataHandler::Instance();
    engine::Ref<GlobalGameController> self(this);
    m_dataLoadedSubscription = data->myDelegate.add([self] {
        if (GlobalGameController* controller = self.get()) {
            controller->OnDataLoadedFromFiles();
        }
    });
    engine::tween::TweenManager::instance();
    StartListening();
    // A controller made on first use after the store announced its data would otherwise never hear it.
    if (data->isReady && data->loadingBarValue >= 1.0f) {
        OnDataLoadedFromFiles();
    }
}

// Writes 1 only for option keys without a stored value, so an option saved as 0 stays 0 on the
// next run.
void GlobalGameController::start() {
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    for (const char* key : kDefaultOptionKeys) {
        if (!preferences.hasKey(key)) {
            preferences.setInt(key, 1);
        }
    }
    chooseQualitySettings();
    isActiveDailyReward = true;
}

void GlobalGameController::update() {
    if (!customUpdateDelegates.empty()) {
        customUpdateDelegates.emit(engine::Time::deltaTime());
    }
}

void GlobalGameController::onDestroy() {
    StopListening();
    if (GlobalDataHandler* data = GlobalDataHandler::registered()) {
        data->myDelegate.remove(m_dataLoadedSubscription);
    }
}

// System memory alone decides; graphics memory is only logged. The comparison is strict: 1400 MB
// gets the low setting, 1401 MB the high one.
void GlobalGameController::chooseQualitySettings() {
    const DeviceMemory memory = DeviceMemory::current();
    Log::info("RAM " + std::to_string(memory.systemMemorySize) + " MB");
    Log::info("Graphics memory: " + std::to_string(memory.graphicsMemorySize) + " MB");
    if (memory.systemMemorySize > kHighQualityMemoryMb) {
        highQualitySettings = true;
        Log::info("High quality set.");
    } else {
        highQualitySettings = false;
        Log::info("Low quality set.");
    }
}

// The flag turns away repeated notifications. The order matters: setLevels needs the experience,
// equipping needs the stored keys, and the flag must be set before LoadNextScene, which otherwise
// returns without moving on. With the flag set before the energy handler's Init, energy changes
// made through the controller from there on are saved.
void GlobalGameController::OnDataLoadedFromFiles() {
    if (m_dataLoadedFromFiles) {
        return;
    }
    Log::debug("1988:data loaded from files");
    GlobalDataHandler& data = store();
    currentGold = data.GetCurrentGold();
    currentMoney = data.GetCurrentMoney();
    currentEnergy = data.GetCurrentEnergy();
    currentXp = data.GetCurrentXp();
    equippedWeaponState.emplace(data);
    setLevels();
    equippedWeaponKey = data.GetEquippedWeapnKey();
    equippedCarKey = data.GetEquippedCarKey();
    equipThisWeapon(equippedWeaponKey);
    equipThisCar(equippedCarKey);
    selectedLevel = data.GetHighestUnlockedMissionModelForRegionAndType(0, LevelTypeEnum::MainMissions);
    m_dataLoadedFromFiles = true;
    GlobalEnergyHandler::Instance()->Init();
    setUpPowerups();
    LoadNextScene();
}

void GlobalGameController::EventHeard(QuorvanePackageEvents event, const QuorvanePackage::QpEventArgument&) {
    if (event != QuorvanePackageEvents::GdprDialogueResolved) {
        return;
    }
    // Whatever its name suggests, this flag records that the consent dialogue is resolved.
    m_gameFactoryInited = true;
    LoadNextScene();
}

// A subscription id of 0 stands for not listening. A second call while listening returns early, so
// one event is not handled twice.
void GlobalGameController::StartListening() {
    if (m_eventSubscription != 0) {
        return;
    }
    engine::Ref<GlobalGameController> self(this);
    m_eventSubscription = QpEventsHandler::ListenToEvents(
        [self](QuorvanePackageEvents event, const QuorvanePackage::QpEventArgument& argument) {
            if (GlobalGameController* controller = self.get()) {
                controller->EventHeard(event, argument);
            }
        });
}

void GlobalGameController::StopListening() {
    if (m_eventSubscription != 0) {
        QpEventsHandler::UnListenToEvents(m_eventSubscription);
        m_eventSubscription = 0;
    }
}

void GlobalGameController::LoadNextScene() {
    // Called after each of the two conditions; the later one moves on, and only once.
    if (!m_dataLoadedFromFiles || !m_gameFactoryInited || m_nextSceneRequested) {
        return;
    }
    // Without an intro controller the request flag stays false, so a later call can still move on.
    // With one, the flag is set before loadScene, so a call made from inside it would return
    // early.
    if (IntroSceneUIController* intro = IntroSceneUIController::Instance()) {
        m_nextSceneRequested = true;
        intro->loadScene();
    }
}

// The amount is added, not assigned: with 100 gold, an amount of -30 leaves 70. The balance is not
// checked here, so a caller that spends asks isEnoughGold first.
void GlobalGameController::setGold(std::int32_t amount) {
    currentGold = saturatingAdd(currentGold, amount);
    saveGameState();
}

// Subtracts in 64 bits because a 32-bit difference can overflow, as 0 minus -2147483648 would. A
// price equal to the balance is affordable.
bool GlobalGameController::isEnoughGold(std::int32_t price) const {
    return static_cast<std::int64_t>(currentGold) - price >= 0;
}

void GlobalGameController::setMoney(std::int32_t amount) {
    currentMoney = saturatingAdd(currentMoney, amount);
    saveGameState();
}

bool GlobalGameController::isEnoughMoneyFor(std::int32_t price) const {
    return static_cast<std::int64_t>(currentMoney) - price >= 0;
}

// The sum is made in 64 bits and then clamped: 8 plus 5 gives 10, and 3 minus 5 gives 0.
void GlobalGameController::changeEnergy(std::int32_t delta) {
    currentEnergy = clampEnergy(static_cast<std::int64_t>(currentEnergy) + delta);
    saveGameState();
}

void GlobalGameController::forceSetEnergy(std::int32_t value) {
    currentEnergy = clampEnergy(value);
    saveGameState();
}

bool GlobalGameController::isEnoughEnergy(std::int32_t amount) const {
    return static_cast<std::int64_t>(currentEnergy) - amount >= 0;
}

void GlobalGameController::addToXp(std::int32_t amount) {
    currentXp = saturatingAdd(currentXp, amount);
    setLevels();
    saveGameState();
}

// Takes the cost of one level after another off the total until the rest no longer exceeds the
// next cost. With 1000 experience, 320 and then 620 come off, which leaves 60 at level 3 and a
// progress of 60 / 920, about 0.065. The comparison is strict: exactly 320 is still level 1 with a
// progress of 1, and 321 is level 2.
void GlobalGameController::setLevels() {
    // Leaving level L takes F + (L - 1) x A experience: 320, 620, 920, ...
    auto required = [this](std::int64_t level) {
        return static_cast<std::int64_t>(xpRequiredForFirstLevel) + (level - 1) * xpPerLevelAdder;
    };
    std::int64_t level = 1;
    std::int64_t rest = currentXp;
    while (rest > required(level)) {
        rest -= required(level);
        ++level;
    }
    currentLevel = static_cast<std::int32_t>(level);
    currentLevelLeftOver = static_cast<float>(rest) / static_cast<float>(required(level));
}

bool GlobalGameController::isWeaponOwned(std::string_view weaponKey) const {
    return store().IsWeaponBought(weaponKey);
}

bool GlobalGameController::isCarOwned(std::string_view carKey) const {
    return store().IsCarBought(carKey);
}

void GlobalGameController::buyWeapon(const std::string& weaponKey) {
    if (!isWeaponOwned(weaponKey)) {
        store().BuyThisWeapon(weaponKey);
    }
}

void GlobalGameController::buyCar(const std::string& carKey) {
    if (!isCarOwned(carKey)) {
        store().BuyThisCar(carKey);
    }
}

// Ownership is not checked here. The weapon state is created on demand, since a call may come
// before the load has made one.
void GlobalGameController::equipThisWeapon(const std::string& weaponKey) {
    equippedWeaponKey = weaponKey;
    if (!equippedWeaponState) {
        equippedWeaponState.emplace(store());
    }
    equippedWeaponState->initWeaponStateWithKey(weaponKey);
    store().SaveEquippedWeapon(weaponKey);
}

void GlobalGameController::equipThisCar(const std::string& carKey) {
    equippedCarModel = store().getCarModelForKey(carKey);
    equippedCarKey = carKey;
    store().SaveEquippedCar(carKey);
}

// Returns a pointer to member so that spending, adding and counting share one lookup. Names must
// match exactly, case included; a new power-up needs a branch here and a line in setUpPowerups.
std::int32_t GlobalGameController::*GlobalGameController::powerUp(std::string_view name) {
    if (name == "spotter") {
        return &GlobalGameController::spotterPowerUp;
    }
    if (name == "slowmo") {
        return &GlobalGameController::slowmoPowerUp;
    }
    if (name == "stable") {
        return &GlobalGameController::stablePowerUp;
    }
    return nullptr;
}

bool GlobalGameController::usePowerUp(std::string_view name) {
    const auto member = powerUp(name);
    if (member == nullptr || this->*member <= 0) {
        return false;
    }
    --(this->*member);
    // saveGameState does not copy the power-up counts, so the new count goes into the store first
    // and the store is then told to save.
    store().SetPowerupValue(name, this->*member);
    store().SaveGameState();
    return true;
}

void GlobalGameController::incrementPowerup(std::string_view name, std::int32_t amount) {
    if (const auto member = powerUp(name)) {
        this->*member = saturatingAdd(this->*member, amount);
        store().SetPowerupValue(name, this->*member);
    }
}

std::int32_t GlobalGameController::powerUpCount(std::string_view name) const {
    const auto member = powerUp(name);
    return member ? this->*member : 0;
}

void GlobalGameController::setUpPowerups() {
    spotterPowerUp = store().GetPowerupValue("spotter");
    slowmoPowerUp = store().GetPowerupValue("slowmo");
    stablePowerUp = store().GetPowerupValue("stable");
}

void GlobalGameController::SetThisLevel(std::string_view levelKey) {
    selectedLevel = store().getLevelForKey(levelKey);
}

bool GlobalGameController::isLevelStartable() const {
    if (!selectedLevel) {
        return false;
    }
    // A mission with no energy requirement cannot be started, which differs from one that requires
    // 0. Energy equal to the requirement is enough.
    const std::optional<std::int32_t> required = selectedLevel->Requirements().reqEnergy;
    return required.has_value() && currentEnergy >= *required;
}

void GlobalGameController::LoadCurrentlySelectedLevel() {
    if (selectedLevel) {
        engine::Engine::current().loadSceneAsync(selectedLevel->LevelInfo().completeKey);
    }
}

std::string GlobalGameController::selectedLevelKey() const {
    return selectedLevel ? selectedLevel->LevelInfo().completeKey : std::string();
}

void GlobalGameController::setSharing() {
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    const std::int32_t sharing = preferences.getInt(kSharingKey, 0);
    preferences.setInt(kSharingKey, sharing < kSharingCycle ? sharing + 1 : 0);
}

std::int32_t GlobalGameController::getSharing() const {
    return engine::io::Preferences::shared().getInt(kSharingKey, 0);
}

void GlobalGameController::saveGameState() {
    // Until the saved figures are read, the counters hold zeros: writing them would wipe the save.
    if (!m_dataLoadedFromFiles) {
        Log::warning("The saved game is not loaded yet; the change is not saved");
        return;
    }
    GlobalDataHandler& data = store();
    // The player level is left out because setLevels derives it from the experience. SaveGameState
    // comes last so that it covers all four figures.
    data.SetCurrentEnergy(currentEnergy);
    data.SetCurrentMoney(currentMoney);
    data.SetCurrentGold(currentGold);
    data.SetCurrentXp(currentXp);
    data.SaveGameState();
}

GlobalDataHandler& GlobalGameController::store() const {
    return *GlobalDataHandler::Instance();
}

}  // namespace game
