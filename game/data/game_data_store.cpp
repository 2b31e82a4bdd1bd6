/*
 * Keeps the game's static data as model tables and the player's progress as one nested table that
 * is written back to a file. The parse methods fill the tables section by section, and the model
 * getters return null until isReady is set. Reads of the saved state go through find helpers that
 * create nothing; writes go through stateTable, levelRecords and replaceValue, which build what is
 * absent. When a saved value proves unreadable or would change its kind, a reason is noted in
 * m_keepReason, and the next SaveGameState copies the old file aside before writing over it.
 */
#include "game/data/game_data_store.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/plist_codec.h"
#include "engine/io/save_monitor.h"
#include "game/data/custom_missions.h"
#include "game/data/data_error.h"
#include "game/data/data_reading.h"
#include "game/data/hashtable_extenstion.h"
#include "game/data/level_type_enum_extension.h"

namespace game {

using engine::Log;
using engine::io::ArrayList;
using engine::io::Hashtable;
using engine::io::PlistValue;

namespace {

// Given to a car with no saved integer health; GetCarHealth also stores it.
constexpr std::int32_t kNewCarHealth = 100;
// Reported for a powerup with no saved integer count; unlike a new car's health it is not stored.
constexpr std::int32_t kDefaultPowerupCount = 3;
// Doubles as a marker: keepBrokenGameState compares the reason with this text to pick its message,
// so both places must use the constant.
constexpr std::string_view kUnreadable = "could not be read";

template <class Model>
std::shared_ptr<Model> lookUp(const GameDataStore::ModelTable<Model>& table, std::string_view key,
                              bool ready) {
    if (!ready) {
        return nullptr;
    }
    auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

// The list under `key` of a static-data section; null (with the reader's warning) when either is missing.
ArrayList sectionList(const Hashtable& section, std::string_view key) {
    // A null section gives a null list, which the parse loops treat as an empty one.
    if (!section) {
        return nullptr;
    }
    return HashtableExtenstion::GetNullableEntry<ArrayList>(section, key).value_or(nullptr);
}

// An empty key is refused before it reaches the saved state: the file could not be read back.
bool refuseEmptyKey(std::string_view key, std::string_view operation) {
    // Returns true when the key was refused, so that callers can leave at once. They ask before
    // creating any table for the key.
    if (!key.empty()) {
        return false;
    }
    Log::error(std::string(operation) +
               " was given an empty key; the saved state takes none, nothing was saved");
    return true;
}

}  // namespace

void GameDataStore::parseGameState(std::string_view text) {
    // A failed parse writes nothing to disk. It only notes the reason, and the unreadable file is
    // copied aside when the state is next saved.
    if (!engine::io::PlistCodec::parse(text, gameStateTable)) {
        markGameStateUnreadable();
    }
}

void GameDataStore::markGameStateUnreadable() {
    keepGameStateBeforeSaving(std::string(kUnreadable));
}

// Emptied before a fresh parse so that no record of earlier data remains. Models already handed
// out stay alive through their shared_ptr.
void GameDataStore::createModelTables() {
    weaponTable.clear();
    levelTable.clear();
    playerTable.clear();
    miscTable.clear();
    carsTable.clear();
}

Hashtable GameDataStore::readStaticDocument(std::string_view text) {
    Hashtable document = engine::io::makeHashtable();
    engine::io::PlistCodec::parse(text, document);
    return document;
}

Hashtable GameDataStore::staticSection(const Hashtable& document, std::string_view name) {
    // The error is caught per section: an unreadable one comes back as null and the remaining
    // sections are still parsed.
    try {
        return HashtableExtenstion::GetNullableEntry<Hashtable>(document, name).value_or(nullptr);
    } catch (const DataError& error) {
        Log::error("The static data section " + std::string(name) + " is unreadable: " + error.what());
        return nullptr;
    }
}

void GameDataStore::parseStaticSections(const Hashtable& document) {
    ParseCarModels(staticSection(document, "Cars"));
    ParseWeaponModels(staticSection(document, "Weapons"));
    ParseLevelModel(staticSection(document, "Levels"));
    parsePlayerModel(staticSection(document, "Player"));
    parseMiscModel(staticSection(document, "Misc"));
}

void GameDataStore::ParseCarModels(const Hashtable& section) {
    // Declared outside the try block so that the message can name the record at fault. If record 3
    // is bad, cars 0 to 2 stay in the table and those after it are not read.
    std::size_t index = 0;
    try {
        const ArrayList cars = sectionList(section, "allCars");
        for (; cars && index < cars->size(); ++index) {
            auto car = std::make_shared<CarModel>();
            car->initWithDic(requireTableValue((*cars)[index], "A car record"));
            // Two records with the same carKey leave one entry, the later one. The key is still
            // readable here because std::move alone moves nothing; the assignment does.
            carsTable[car->carKey] = std::move(car);
        }
    } catch (const DataError& error) {
        Log::error("The car list stopped at car " + std::to_string(index) + ": " + error.what());
    }
}

// Works like the car list: the first bad record ends the reading, and the weapons before it stay
// available.
void GameDataStore::ParseWeaponModels(const Hashtable& section) {
    std::size_t index = 0;
    try {
        const ArrayList weapons = sectionList(section, "allWeapons");
        for (; weapons && index < weapons->size(); ++index) {
            auto weapon = std::make_shared<WeaponModel>();
            weapon->initWithDic(requireTableValue((*weapons)[index], "A weapon record"));
            weaponTable[weapon->gunKey] = std::move(weapon);
        }
    } catch (const DataError& error) {
        Log::error("The weapon list stopped at weapon " + std::to_string(index) + ": " + error.what());
    }
}

void GameDataStore::ParseLevelModel(const Hashtable& section) {
    // Updated before each step that can throw, so the message in the catch block names the region,
    // type and level being read.
    std::string place;
    try {
        const ArrayList regions = sectionList(section, "allLevels");
        for (std::size_t region = 0; regions && region < regions->size(); ++region) {
            place = "region " + std::to_string(region);
            const Hashtable types = requireTableValue((*regions)[region], "A region of the level list");
            for (const auto& [typeKey, records] : *types) {
                place = "region " + std::to_string(region) + " " + typeKey;
                const ArrayList* list = records.get<ArrayList>();
                if (!list || !*list) {
                    throwKindError(typeKey, records, "list");
                }
                // Positions in the lists become the numbers of the level: the third record of a
                // type in the second region gets region 1 and level 2. Reordering the data
                // therefore renumbers missions and detaches saved progress, which is filed under
                // these numbers.
                for (std::size_t level = 0; level < (*list)->size(); ++level) {
                    place = "region " + std::to_string(region) + " " + typeKey + " level " +
                            std::to_string(level);
                    auto meta = std::make_shared<LevelMeta>();
                    meta->InitWithDic(requireTableValue((**list)[level], "A level record"),
                                      static_cast<int>(region), static_cast<int>(level));
                    levelTable[meta->LevelInfo().completeKey] = std::move(meta);
                }
            }
        }
    } catch (const DataError& error) {
        Log::error("The level list stopped at " + place + ": " + error.what());
    }
}

// There is no catch here, unlike in the list sections: whatever initWithDic throws goes on to the
// caller of parseStaticSections.
void GameDataStore::parsePlayerModel(const Hashtable& section) {
    auto player = std::make_shared<PlayerModel>();
    player->initWithDic(section);
    playerTable[player->playerKey] = std::move(player);
}

void GameDataStore::parseMiscModel(const Hashtable& section) {
    auto misc = std::make_shared<MiscModel>();
    misc->initWithDic(section);
    miscTable[misc->miscModelKey] = std::move(misc);
}

// A null result means either that the data is not ready yet or that no car has this key.
std::shared_ptr<CarModel> GameDataStore::getCarModelForKey(std::string_view carKey) const {
    return lookUp(carsTable, carKey, isReady);
}

std::shared_ptr<WeaponModel> GameDataStore::getWeaponModelForKey(std::string_view gunKey) const {
    return lookUp(weaponTable, gunKey, isReady);
}

std::shared_ptr<LevelMeta> GameDataStore::getLevelForKey(std::string_view levelKey) const {
    // Bundled levels take precedence; the installed custom missions are searched only when none
    // has the key.
    if (std::shared_ptr<LevelMeta> bundled = lookUp(levelTable, levelKey, isReady)) {
        return bundled;
    }
    const CustomMission* custom = isReady ? CustomMissions::find(levelKey) : nullptr;
    return custom != nullptr ? custom->meta : nullptr;
}

std::shared_ptr<PlayerModel> GameDataStore::getPlayerModel() const {
    return lookUp(playerTable, "player", isReady);
}

std::shared_ptr<MiscModel> GameDataStore::getMiscModel() const {
    return lookUp(miscTable, "misc", isReady);
}

int GameDataStore::GetTotalNumberOfPlistLevels(LevelTypeEnum type, int region) const {
    return GetTotalNumberOfPlistLevels(LevelTypeEnumExtension::GetStringFromEnum(type), region);
}

int GameDataStore::GetTotalNumberOfPlistLevels(std::string_view typeKey, int region) const {
    const std::string prefix = std::to_string(region) + "-" + std::string(typeKey);
    int count = 0;
    // Walks the bundled table only, so installed custom missions do not add to the count. It does
    // not wait for isReady.
    for (const auto& entry : levelTable) {
        if (entry.first.find(prefix) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

void GameDataStore::SaveWeaponUpgradeState(std::string_view weaponKey, std::string_view code,
                                           std::string_view level) {
    // Both keys are checked before stateTable runs, so a refused call leaves no empty weapon table
    // behind.
    if (refuseEmptyKey(weaponKey, "SaveWeaponUpgradeState") ||
        refuseEmptyKey(code, "SaveWeaponUpgradeState")) {
        return;
    }
    const Hashtable weapon = ensureTable(stateTable("upgradedWeapons"), weaponKey);
    // The level is kept as text under weapon and code. This changes the table in memory only; it
    // reaches the file with the next SaveGameState.
    replaceValue((*weapon)[std::string(code)], code, PlistValue(level));
}

bool GameDataStore::GetUpgradeState(std::string_view weaponKey, std::string_view code, int& level) const {
    // Set first so that the caller has a defined value on each way out, including the one where
    // the saved text does not parse.
    level = 0;
    const Hashtable weapons = findStateTable("upgradedWeapons");
    const Hashtable* weapon = nullptr;
    if (weapons) {
        auto found = weapons->find(weaponKey);
        weapon = found == weapons->end() ? nullptr : found->second.get<Hashtable>();
    }
    if (!weapon || !*weapon) {
        return false;
    }
    auto found = (*weapon)->find(code);
    if (found == (*weapon)->end()) {
        return false;
    }
    try {
        level = parseDataInt(found->second.toString(), code);
    } catch (const DataError& error) {
        Log::error("The saved upgrade of " + std::string(weaponKey) + " is unreadable: " + error.what());
        keepGameStateBeforeSaving("held an unreadable upgrade level of " + std::string(weaponKey));
    }
    // A saved level of 0 counts as no upgrade, just like a missing or unreadable one.
    return level != 0;
}

void GameDataStore::SaveCarHealth(std::string_view carKey, std::int32_t health) {
    if (refuseEmptyKey(carKey, "SaveCarHealth")) {
        return;
    }
    replaceValue((*stateTable("carHealths"))[std::string(carKey)], carKey, health);
    SaveGameState();
}

// Not a pure read: the first query for a car stores 100 and writes the file, while later ones
// return the stored number. A saved health of another kind is replaced the same way, after
// replaceValue has noted that the file must be kept.
std::int32_t GameDataStore::GetCarHealth(std::string_view carKey) {
    const Hashtable healths = stateTable("carHealths");
    auto found = healths->find(carKey);
    if (found != healths->end()) {
        if (const auto* health = found->second.get<std::int32_t>()) {
            return *health;
        }
    }
    if (refuseEmptyKey(carKey, "GetCarHealth")) {
        return kNewCarHealth;
    }
    replaceValue((*healths)[std::string(carKey)], carKey, kNewCarHealth);
    SaveGameState();
    return kNewCarHealth;
}

void GameDataStore::SaveEquippedWeapon(std::string_view gunKey) {
    // An empty gunKey needs no refusal here, because it would be stored as a value under the fixed
    // key equippedGun and not as a key.
    setState("equippedGun", gunKey);
    SaveGameState();
}

void GameDataStore::SaveEquippedCar(std::string_view carKey) {
    setState("equippedCar", carKey);
    SaveGameState();
}

std::int32_t GameDataStore::GetPowerupValue(std::string_view name) const {
    const Hashtable powerups = findStateTable("powerups");
    if (powerups) {
        auto found = powerups->find(name);
        if (found != powerups->end()) {
            // A stored 0 is returned as 0; the default applies only when the table, the entry or
            // its integer kind is missing.
            if (const auto* count = found->second.get<std::int32_t>()) {
                return *count;
            }
        }
    }
    return kDefaultPowerupCount;
}

void GameDataStore::SetPowerupValue(std::string_view name, std::int32_t count) {
    if (refuseEmptyKey(name, "SetPowerupValue")) {
        return;
    }
    // Changes memory only, so a caller that wants the count to last has to see that SaveGameState
    // follows.
    replaceValue((*stateTable("powerups"))[std::string(name)], name, count);
}

std::string GameDataStore::getEnergyTimer() const {
    // A missing timer gives empty text without the warning that stateText would log.
    auto found = gameStateTable->find("energyTimer");
    const std::string* text = found == gameStateTable->end() ? nullptr : found->second.get<std::string>();
    return text ? *text : std::string();
}

void GameDataStore::setEnergyTimer(std::string_view text) {
    setState("energyTimer", text);
    SaveGameState();
}

bool GameDataStore::SaveGameState() {
    // The copy has to come first, because the save below writes to the same path and would destroy
    // the only record of the value that could not be read.
    if (!m_keepReason.empty()) {
        keepBrokenGameState();
    }
    return engine::io::SaveMonitor::shared().record(
        m_gameStatePath, engine::io::PlistCodec::save(m_gameStatePath, gameStateTable));
}

ArrayList GameDataStore::GetLevelSaveStatesTable() const {
    auto found = gameStateTable->find("levelStatus");
    const ArrayList* list = found == gameStateTable->end() ? nullptr : found->second.get<ArrayList>();
    if (!list || !*list) {
        Log::warning("Key levelStatus not found in hashtable " + std::string(gameStateFileName));
        return nullptr;
    }
    return *list;
}

std::optional<LevelModel> GameDataStore::GetLevelModelForLevelMeta(const LevelMeta& level) const {
    const LevelInfo info = level.LevelInfo();
    // For a custom mission the region is negative, so this yields null and the mission is reported
    // as having no saved progress.
    const Hashtable records = findLevelRecords(info.regionNumber, info.levelType);
    if (!records) {
        return std::nullopt;
    }
    auto found = records->find(std::to_string(info.levelNumber));
    const Hashtable* record = found == records->end() ? nullptr : found->second.get<Hashtable>();
    if (!record || !*record) {
        return std::nullopt;
    }
    try {
        LevelModel model;
        model.FromHash(*record);
        return model;
    } catch (const DataError& error) {
        Log::error("The saved progress of " + info.completeKey + " is unreadable: " + error.what());
        // The caller sees no progress and may soon save a new record in its place, so the file is
        // marked to be kept before that happens.
        keepGameStateBeforeSaving("held unreadable progress of " + info.completeKey);
        return std::nullopt;
    }
}

bool GameDataStore::IsLevelStatusEqualTo(std::string_view levelKey, LevelLockState state) const {
    const std::shared_ptr<LevelMeta> level = getLevelForKey(levelKey);
    const std::optional<LevelModel> model = level ? GetLevelModelForLevelMeta(*level) : std::nullopt;
    // A level without a readable record counts as locked. Asking for Locked is therefore also true
    // for an unknown key, and asking for any other state is false.
    return model ? model->status == state : state == LevelLockState::Locked;
}

std::vector<std::shared_ptr<LevelMeta>> GameDataStore::GetAllLevelsForRegionAndMissionTypeAndState(
    int region, LevelTypeEnum type, LevelLockState state) const {
    std::vector<std::shared_ptr<LevelMeta>> levels;
    const int count = GetTotalNumberOfPlistLevels(type, region);
    const std::string prefix =
        std::to_string(region) + "-" + std::string(LevelTypeEnumExtension::GetStringFromEnum(type)) + "-";
    // Tries the keys in number order, so a count of 3 asks for numbers 0, 1 and 2 and the result
    // is sorted by mission number. Numbers without a level are passed over.
    for (int number = 0; number < count; ++number) {
        const std::string key = prefix + std::to_string(number);
        if (std::shared_ptr<LevelMeta> level = getLevelForKey(key);
            level && IsLevelStatusEqualTo(key, state)) {
            levels.push_back(std::move(level));
        }
    }
    return levels;
}

std::shared_ptr<LevelMeta> GameDataStore::GetHighestUnlockedMissionModelForRegionAndType(
    int region, LevelTypeEnum type) const {
    const Hashtable records = findLevelRecords(region, type);
    if (!records) {
        return nullptr;
    }
    // With no unlocked record the value stays 0 and the first mission of the region and type is
    // offered.
    int highest = 0;
    for (const auto& [number, value] : *records) {
        const Hashtable* record = value.get<Hashtable>();
        if (!record || !*record) {
            continue;
        }
        // The try block sits inside the loop, so one unreadable record is skipped and the others
        // still count.
        try {
            LevelModel model;
            model.FromHash(*record);
            // Cleared and locked missions do not count: the offer is the newest mission still to win.
            if (model.status == LevelLockState::Unlocked) {
                // Compared as integers, since as text "9" would rank above "10".
                highest = std::max(highest, parseDataInt(model.levelNumber, "levelNumber"));
            }
        } catch (const DataError& error) {
            Log::error("The saved progress of mission " + number + " is unreadable: " + error.what());
            keepGameStateBeforeSaving("held unreadable progress of mission " + number);
        }
    }
    return getLevelForKey(std::to_string(region) + "-" +
                          std::string(LevelTypeEnumExtension::GetStringFromEnum(type)) + "-" +
                          std::to_string(highest));
}

// Writes a whole new record from the model in place of the old one; nothing of the earlier record
// is merged in.
void GameDataStore::SetMissionTypeLockStatus(const LevelMeta& level, const LevelModel& model) {
    const LevelInfo info = level.LevelInfo();
    // A player's own mission is in no region of the saved state: it keeps no progress, and so it can
    // never write over a bundled mission's.
    if (info.regionNumber < 0) {
        return;
    }
    (*levelRecords(info.regionNumber, info.levelType))[std::to_string(info.levelNumber)] =
        model.ToHashTable();
    SaveGameState();
}

void GameDataStore::UnlockNextMission(const LevelMeta& level) {
    const LevelInfo info = level.LevelInfo();
    if (info.regionNumber < 0) {
        return;
    }
    Log::debug("1988: mission write key -> " + info.completeKey);
    // The outer max keeps the upper bound at 0 or more, because std::clamp needs a range that is
    // not reversed. With five missions last is 4: winning mission 2 opens 3, and winning 4 gives
    // 5, which is clamped back to 4.
    const int last = std::max(0, GetTotalNumberOfPlistLevels(info.levelType, info.regionNumber) - 1);
    // The last mission of its type has no next one and so opens itself again.
    const int next = std::clamp(info.levelNumber + 1, 0, last);
    LevelModel model;
    model.status = LevelLockState::Unlocked;
    model.levelNumber = std::to_string(next);
    model.levelStars = "3";
    (*levelRecords(info.regionNumber, info.levelType))[std::to_string(next)] = model.ToHashTable();
    SaveGameState();
}

Hashtable GameDataStore::findLevelRecords(int region, LevelTypeEnum type) const {
    const ArrayList regions = GetLevelSaveStatesTable();
    // The sign is tested before the cast to an unsigned type. This is where the -1 of a custom
    // mission ends the search.
    if (!regions || region < 0 || static_cast<std::size_t>(region) >= regions->size()) {
        return nullptr;
    }
    const Hashtable* types = (*regions)[static_cast<std::size_t>(region)].get<Hashtable>();
    if (!types || !*types) {
        return nullptr;
    }
    auto found = (*types)->find(LevelTypeEnumExtension::GetStringFromEnum(type));
    const Hashtable* records = found == (*types)->end() ? nullptr : found->second.get<Hashtable>();
    return records && *records ? *records : nullptr;
}

// The writing counterpart of findLevelRecords: each missing layer (list, region, type) is created
// on the way down. The returned handle refers to the table inside gameStateTable, so what callers
// put in it is part of the next save.
Hashtable GameDataStore::levelRecords(int region, LevelTypeEnum type) {
    PlistValue& value = (*gameStateTable)["levelStatus"];
    const ArrayList* list = value.get<ArrayList>();
    if (!list || !*list) {
        replaceValue(value, "levelStatus", engine::io::makeArrayList());
        // Fetched again because replaceValue has overwritten the slot the earlier pointer came
        // from.
        list = value.get<ArrayList>();
    }
    const ArrayList regions = *list;
    // Fills up to the wanted region: for region 2 and a list of one, two empty tables are added.
    // The reference below is taken only afterwards, since growing a list may move its elements.
    while (regions->size() <= static_cast<std::size_t>(std::max(region, 0))) {
        regions->push_back(engine::io::makeHashtable());
    }
    PlistValue& types = (*regions)[static_cast<std::size_t>(std::max(region, 0))];
    if (const Hashtable* table = types.get<Hashtable>(); !table || !*table) {
        replaceValue(types, "region " + std::to_string(region) + " of levelStatus",
                     engine::io::makeHashtable());
    }
    return ensureTable(*types.get<Hashtable>(), LevelTypeEnumExtension::GetStringFromEnum(type));
}

Hashtable GameDataStore::stateTable(std::string_view key) {
    return ensureTable(gameStateTable, key);
}

// Gives 0 both for a missing key and for a value of another kind, but logs a warning for the first
// and an error for the second.
std::int32_t GameDataStore::stateInt(std::string_view key) const {
    auto found = gameStateTable->find(key);
    if (found == gameStateTable->end()) {
        Log::warning("Key " + std::string(key) + " not found in hashtable " + std::string(gameStateFileName));
        return 0;
    }
    if (const auto* number = found->second.get<std::int32_t>()) {
        return *number;
    }
    // Read as 0, so the next change of it resets it; replaceValue keeps the file first.
    Log::error("The saved " + std::string(key) + " is a " +
               std::string(engine::io::plistKindName(found->second.kind())) + ", not an integer");
    return 0;
}

std::string GameDataStore::stateText(std::string_view key) const {
    auto found = gameStateTable->find(key);
    const std::string* text = found == gameStateTable->end() ? nullptr : found->second.get<std::string>();
    // A value of another kind is treated like a missing one: the same warning and empty text.
    if (!text) {
        Log::warning("Key " + std::string(key) + " not found in hashtable " + std::string(gameStateFileName));
        return {};
    }
    return *text;
}

void GameDataStore::setState(std::string_view key, PlistValue value) {
    replaceValue((*gameStateTable)[std::string(key)], key, std::move(value));
}

void GameDataStore::replaceValue(PlistValue& slot, std::string_view key, PlistValue value) {
    // An empty slot, such as one that operator[] has just made, can be filled freely. Only a value
    // whose kind would change is worth keeping the old file for. The kinds are compared before the
    // assignment, as the old one is gone after it.
    if (!slot.isNone() && slot.kind() != value.kind()) {
        keepGameStateBeforeSaving("held " + std::string(key) + " as " +
                                  std::string(engine::io::plistKindName(slot.kind())) + ", not " +
                                  std::string(engine::io::plistKindName(value.kind())));
    }
    slot = std::move(value);
}

Hashtable GameDataStore::ensureTable(const Hashtable& parent, std::string_view key) {
    // operator[] adds an empty slot for an absent key. It is turned into a table below, and
    // because the slot was empty, no reason to keep the file is noted.
    PlistValue& value = (*parent)[std::string(key)];
    const Hashtable* table = value.get<Hashtable>();
    if (!table || !*table) {
        replaceValue(value, key, engine::io::makeHashtable());
        table = value.get<Hashtable>();
    }
    return *table;
}

void GameDataStore::keepGameStateBeforeSaving(std::string reason) const {
    // The first reason wins. One copy is enough for several bad values, because the file on disk
    // stays as it was until SaveGameState writes it.
    if (m_keepReason.empty()) {
        m_keepReason = std::move(reason);
    }
}

// The reading counterpart of stateTable: it returns null for a missing table and adds nothing to
// the state, which lets const methods use it.
Hashtable GameDataStore::findStateTable(std::string_view key) const {
    auto found = gameStateTable->find(key);
    const Hashtable* table = found == gameStateTable->end() ? nullptr : found->second.get<Hashtable>();
    if (!table || !*table) {
        Log::warning("Key " + std::string(key) + " not found in hashtable " + std::string(gameStateFileName));
        return nullptr;
    }
    return *table;
}

bool GameDataStore::isBought(std::string_view key) const {
    const Hashtable bought = findStateTable("isBought");
    // Only the presence of the key counts; the value stored under it is not looked at.
    return bought && bought->find(key) != bought->end();
}

void GameDataStore::buy(std::string_view key, std::string_view operation) {
    if (refuseEmptyKey(key, operation)) {
        return;
    }
    const Hashtable bought = stateTable("isBought");
    // Buying an item again leaves its entry as it is, but the state is saved in either case.
    if (bought->find(key) == bought->end()) {
        bought->emplace(std::string(key), PlistValue(key));
    }
    SaveGameState();
}

void GameDataStore::keepBrokenGameState() {
    // Taking the reason out also clears it. If it stayed, the next save would copy again and
    // replace the kept file with the state that had just been written.
    const std::string reason = std::exchange(m_keepReason, std::string());
    std::filesystem::path broken = m_gameStatePath;
    // The suffix is added to the file name itself, so the copy lies next to the original.
    broken += ".broken";
    std::error_code error;
    std::filesystem::copy_file(m_gameStatePath, broken, std::filesystem::copy_options::overwrite_existing,
                               error);
    // With an error_code the copy does not throw. A failure is logged, and SaveGameState then goes
    // on to write the new state.
    if (error) {
        Log::error("The saved state that " + reason + " could not be kept as " + broken.string() + ": " +
                   error.message());
        return;
    }
    if (reason == kUnreadable) {
        Log::error("The saved state could not be read; the unreadable file was kept as " + broken.string());
    } else {
        Log::error("The saved state " + reason + "; the file was kept as " + broken.string() +
                   " before the value was reset");
    }
}

}  // namespace game
