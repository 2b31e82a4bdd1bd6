/*
 * Checks the two game-data documents against hard-coded schemas and returns the problems as text
 * lines. The static document is walked first, and the walk fills a StaticKeys with the weapon, car
 * and mission keys it meets; the state document is then checked against those sets, so the order
 * cannot be swapped. One Checker is passed through the whole run and gathers the problems in the
 * order found. Its lookups return null for an absent or mistyped value, which lets a caller skip
 * what lies below. Log output of the codec and the game's loader joins the list.
 */
#include "game/data/content_validator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "game/data/data_error.h"
#include "game/data/data_reading.h"
#include "game/data/game_constants.h"
#include "game/data/game_data_store.h"
#include "game/data/weapon_model.h"

namespace game {

namespace {

using engine::io::ArrayList;
using engine::io::Hashtable;
using engine::io::PlistKind;
using engine::io::PlistValue;

// Both names serve twice: joined to the asset directory to read the files, and as the prefix that
// tells which document a problem is in.
constexpr std::string_view kStaticFile = "StaticData.plist";
constexpr std::string_view kStateFile = "GameStateData.plist";
// checkUpgrade compares these with the first two characters of "uniqueName", so a code of any
// other length added here would never match there.
constexpr std::string_view kUpgradeCodes[] = {"bu", "au", "su", "pu", "sc", "cu", "nv", "sp"};
constexpr std::string_view kStatKeys[] = {"damage", "range", "stability", "clip", "reload", "zoom"};
// Inclusive upper bound. The message in checkState spells the number out, so the two must change
// together.
constexpr int kMaxEnergy = 10;

// Runs the parser from data_reading and turns its DataError into false, so the check accepts just
// the text that parser accepts: " 42 " and "+7" pass, "4.5" and "12a" do not.
bool isDecimalInt(std::string_view text) {
    try {
        parseDataInt(text, "");
        return true;
    } catch (const DataError&) {
        return false;
    }
}

bool isDecimal(std::string_view text) {
    try {
        parseDataFloat(text, "");
        return true;
    } catch (const DataError&) {
        return false;
    }
}

std::string inQuotes(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Collects problems; every check names the file and the place in it.
class Checker {
public:
    std::vector<std::string> problems;

    void add(std::string_view where, std::string_view message) {
        problems.push_back(std::string(where) + ": " + std::string(message));
    }

    // Returns a pointer into the table, good only while the entry stays there. The table is
    // dereferenced without a test, so it must not be null. An absent optional key gives null and
    // no problem.
    const PlistValue* entry(const Hashtable& table, std::string_view key, std::string_view where,
                            bool required) {
        auto found = table->find(key);
        if (found == table->end()) {
            if (required) {
                add(where, inQuotes(key) + " is missing");
            }
            return nullptr;
        }
        return &found->second;
    }

    // A null value fails silently because entry() has already reported it if it was required.
    // Chaining the two therefore yields at most one problem per key.
    bool kind(const PlistValue* value, std::string_view key, std::string_view where, PlistKind expected,
              std::string_view element) {
        if (!value) {
            return false;
        }
        if (value->kind() != expected) {
            add(where, inQuotes(key) + " must be " + std::string(element) + ", found " +
                           std::string(engine::io::plistKindName(value->kind())));
            return false;
        }
        return true;
    }

    // Null means either absent or not a string; the problem, if there is one, has been added by
    // then, so callers only test the pointer and move on.
    const std::string* text(const Hashtable& table, std::string_view key, std::string_view where,
                            bool required) {
        const PlistValue* value = entry(table, key, where, required);
        return kind(value, key, where, PlistKind::Text, "a string") ? value->get<std::string>() : nullptr;
    }

    void integer(const Hashtable& table, std::string_view key, std::string_view where, bool required) {
        kind(entry(table, key, where, required), key, where, PlistKind::Int32, "an integer");
    }

    // A null result tells the caller to skip the checks nested under this key, which keeps one bad
    // section from causing a string of follow-up problems.
    Hashtable dict(const Hashtable& table, std::string_view key, std::string_view where, bool required) {
        const PlistValue* value = entry(table, key, where, required);
        return kind(value, key, where, PlistKind::Hashtable, "a dict") ? *value->get<Hashtable>() : nullptr;
    }

    // The null returned for an absent or mistyped list can go straight to records(), which then
    // yields nothing.
    ArrayList array(const Hashtable& table, std::string_view key, std::string_view where, bool required) {
        const PlistValue* value = entry(table, key, where, required);
        return kind(value, key, where, PlistKind::List, "an array") ? *value->get<ArrayList>() : nullptr;
    }

    /// A string holding a decimal integer (or an integer element when `integerToo`).
    void decimalInt(const Hashtable& table, std::string_view key, std::string_view where, bool required,
                    bool integerToo = false) {
        const PlistValue* value = entry(table, key, where, required);
        // With integerToo an integer element is accepted as it stands; without it the same element
        // falls through to the problem below, since only text is looked at from here on.
        if (!value || (integerToo && value->is<std::int32_t>())) {
            return;
        }
        if (const std::string* t = value->get<std::string>(); t && isDecimalInt(*t)) {
            return;
        }
        add(where, inQuotes(key) + " must be a string holding a decimal integer, found " + value->toString());
    }

    // Only text passes: the string "2" is fine, while an integer element 2 is reported.
    void decimal(const Hashtable& table, std::string_view key, std::string_view where, bool required) {
        const PlistValue* value = entry(table, key, where, required);
        if (!value) {
            return;
        }
        if (const std::string* t = value->get<std::string>(); t && isDecimal(*t)) {
            return;
        }
        add(where, inQuotes(key) + " must be a string holding a decimal number, found " + value->toString());
    }

    // The key is optional here, so absence is no problem. A boolean element passes, and so does
    // text that reads true or false in any letter case with blanks around it, such as " True ".
    void flag(const Hashtable& table, std::string_view key, std::string_view where) {
        const PlistValue* value = entry(table, key, where, false);
        if (!value || value->is<bool>()) {
            return;
        }
        if (const std::string* t = value->get<std::string>()) {
            std::string word(trimSpace(*t));
            // The parameter is unsigned char because std::tolower is undefined for negative
            // values, which a plain char can hold for non-ASCII bytes.
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (word == "true" || word == "false") {
                return;
            }
        }
        add(where, inQuotes(key) + " must be true, false or their text, found " + value->toString());
    }

    /// Only the listed keys may appear.
    void onlyKeys(const Hashtable& table, std::initializer_list<std::string_view> allowed,
                  std::string_view where) {
        // Unknown keys are gathered and sorted before being reported, so the output does not
        // depend on the order in which the table iterates.
        std::vector<std::string> unknown;
        for (const auto& item : *table) {
            if (std::find(allowed.begin(), allowed.end(), item.first) == allowed.end()) {
                unknown.push_back(item.first);
            }
        }
        std::sort(unknown.begin(), unknown.end());
        for (const std::string& key : unknown) {
            add(where, "unknown key " + inQuotes(key));
        }
    }
};

// The elements of a list that are dicts; others are reported.
std::vector<Hashtable> records(Checker& c, const ArrayList& list, const std::string& where) {
    std::vector<Hashtable> out;
    // The null test sits in the loop condition, so a list that array() could not deliver gives an
    // empty result without another problem.
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        const Hashtable* table = (*list)[i].get<Hashtable>();
        // An element of dict kind that holds a null handle is treated like a non-dict; callers may
        // therefore dereference what they get back.
        if (!table || !*table) {
            c.add(where + "[" + std::to_string(i) + "]", "must be a dict");
            continue;
        }
        out.push_back(*table);
    }
    return out;
}

// Filled by the walk over the static document and read by both the unlock checks in checkStatic
// and the whole of checkState. The three sets must be complete before either of those looks
// anything up.
struct StaticKeys {
    std::set<std::string> weapons;
    std::set<std::string> cars;
    std::set<std::string> levels;
    /// (where, weapon key) and (where, level key) named by missions, checked once all are known.
    std::vector<std::pair<std::string, std::string>> gunsToUnlock;
    std::vector<std::pair<std::string, std::string>> levelsToUnlock;
};

void checkCars(Checker& c, const Hashtable& section, StaticKeys& keys) {
    const std::string base = std::string(kStaticFile) + ": Cars > allCars";
    const ArrayList list = c.array(section, "allCars", std::string(kStaticFile) + ": Cars", true);
    std::size_t index = 0;
    for (const Hashtable& car : records(c, list, base)) {
        // The key is read before the full location text exists, because that text includes it; a
        // problem with the key itself is located by index alone. With index 2 and key "a" the
        // location ends in "allCars[2] (a)".
        const std::string* key = c.text(car, "carKey", base + "[" + std::to_string(index) + "]", true);
        const std::string where = base + "[" + std::to_string(index++) + "]" + (key ? " (" + *key + ")" : "");
        c.text(car, "name", where, true);
        for (const char* figure : {"price", "durability", "speed", "steering", "acceleration"}) {
            c.integer(car, figure, where, true);
        }
        c.integer(car, "priceGold", where, false);
        // insert() reports false in its second member for a key already present. The set still
        // holds the key once, so references to it from the state document resolve all the same.
        if (key && !keys.cars.insert(*key).second) {
            c.add(where, "the car key is used more than once");
        }
    }
}

// levelsByCode and names belong to the weapon, not to one list: checkWeapons passes the same pair
// for all its upgrade lists, so a name repeated in a different list is caught too.
void checkUpgrade(Checker& c, const Hashtable& upgrade, const std::string& where,
                  std::map<std::string, std::set<int>>& levelsByCode, std::set<std::string>& names) {
    c.text(upgrade, "name", where, true);
    c.decimal(upgrade, "price", where, true);
    c.integer(upgrade, "priceGold", where, false);
    if (const std::string* unique = c.text(upgrade, "uniqueName", where, true)) {
        // An upgrade code followed by a level counted from 1.
        const std::string code = unique->substr(0, 2);
        // substr(2) throws when the text is shorter than two characters, hence the size test.
        const std::string level = unique->size() > 2 ? unique->substr(2) : std::string();
        const bool known =
            std::find(std::begin(kUpgradeCodes), std::end(kUpgradeCodes), code) != std::end(kUpgradeCodes);
        // Refusing a leading zero rules out both "bu0" and "bu01", so a level has a single
        // spelling. The limit of four digits keeps std::stoi below from overflowing.
        if (!known || level.empty() || level[0] == '0' || level.size() > 4 ||
            level.find_first_not_of("0123456789") != std::string::npos) {
            c.add(where, "\"uniqueName\" " + *unique + " must be an upgrade code followed by a level from 1");
        } else {
            // Malformed names do not reach the level set, so they cannot distort the gap check
            // done later in checkWeapons.
            levelsByCode[code].insert(std::stoi(level));
        }
        // Runs for malformed names as well, so such a name used twice gives both kinds of problem.
        if (!names.insert(*unique).second) {
            c.add(where, "the upgrade " + *unique + " is listed more than once");
        }
    }
    if (const Hashtable stats = c.dict(upgrade, "stats", where, true)) {
        for (const auto& [stat, value] : *stats) {
            if (std::find(std::begin(kStatKeys), std::end(kStatKeys), stat) == std::end(kStatKeys)) {
                c.add(where, "unknown stat " + inQuotes(stat));
            } else {
                // Looks the stat up again by its key so that decimal() can word the problem; the
                // key was just taken from this table, so it cannot be missing.
                c.decimal(stats, stat, where + " stats", true);
            }
        }
    }
}

// Follows the same pattern as checkCars, then goes down into the upgrade lists of the weapon.
void checkWeapons(Checker& c, const Hashtable& section, StaticKeys& keys) {
    const std::string base = std::string(kStaticFile) + ": Weapons > allWeapons";
    const ArrayList list = c.array(section, "allWeapons", std::string(kStaticFile) + ": Weapons", true);
    std::size_t index = 0;
    for (const Hashtable& weapon : records(c, list, base)) {
        const std::string* key = c.text(weapon, "gunKey", base + "[" + std::to_string(index) + "]", true);
        const std::string where = base + "[" + std::to_string(index++) + "]" + (key ? " (" + *key + ")" : "");
        c.text(weapon, "name", where, true);
        for (const char* figure : {"damage", "fireRate", "clipSize", "kickPower", "maxZoom"}) {
            c.integer(weapon, figure, where, true);
        }
        for (const char* figure : {"reloadTime", "stability", "range"}) {
            // These three are held as text, unlike the integer elements above, because they may
            // have a fraction.
            c.decimal(weapon, figure, where, true);
        }
        // Prices are optional and may be given in either form, as text or as an integer element.
        c.decimalInt(weapon, "price", where, false, true);
        c.decimalInt(weapon, "priceGold", where, false, true);
        // Done before the upgrades are looked at, so a weapon whose "Upgrades" is unusable still
        // counts as known to missions and to the state document.
        if (key && !keys.weapons.insert(*key).second) {
            c.add(where, "the weapon key is used more than once");
        }
        const Hashtable upgrades = c.dict(weapon, "Upgrades", where, true);
        if (!upgrades) {
            continue;
        }
        // Created anew for each weapon: levels start from 1 again, and two weapons may use the
        // same upgrade names.
        std::map<std::string, std::set<int>> levelsByCode;
        std::set<std::string> names;
        for (std::string_view listName : WeaponModel::kUpgradeLists) {
            const std::string listWhere = where + " > Upgrades > " + std::string(listName);
            const ArrayList upgradeList = c.array(upgrades, listName, where + " > Upgrades", true);
            std::size_t upgradeIndex = 0;
            for (const Hashtable& upgrade : records(c, upgradeList, listWhere)) {
                checkUpgrade(c, upgrade, listWhere + "[" + std::to_string(upgradeIndex++) + "]", levelsByCode,
                             names);
            }
        }
        // The game asks for levels 1 to N of a part with N upgrade names, so they must run without gaps.
        for (const auto& [code, levels] : levelsByCode) {
            // The set holds distinct levels of at least 1, so its largest member equals its size
            // just when there is no gap. Levels 1, 2, 3 give 3 and 3; levels 1, 2, 4 give 4
            // against a size of 3 and are reported.
            if (*levels.rbegin() != static_cast<int>(levels.size())) {
                c.add(where, "the levels of " + code + " must run from 1 without gaps");
            }
        }
    }
}

// Checks one mission and notes what it unlocks. The unlock targets are not looked up here, because
// a mission may name another that comes later in the walk.
void checkLevelRecord(Checker& c, const Hashtable& record, const std::string& where, std::string_view typeKey,
                      StaticKeys& keys) {
    c.flag(record, "isUpgradeMandatory", where);
    if (const Hashtable req = c.dict(record, "levelRequirements", where, true)) {
        const std::string at = where + " > levelRequirements";
        // The last argument separates the requirements a mission may leave out from the four below
        // that it must state.
        c.decimalInt(req, "reqEnergy", at, false);
        for (const char* figure : {"reqClip", "reqZoom", "reqRange", "reqDamage"}) {
            c.decimalInt(req, figure, at, true);
        }
        c.decimal(req, "reqReloadTime", at, false);
        c.decimal(req, "reqStability", at, false);
    }
    if (const Hashtable unlocks = c.dict(record, "levelUnlocks", where, true)) {
        const std::string at = where + " > levelUnlocks";
        // The location is stored with the key so that checkStatic can still point at this record
        // when it resolves the name.
        if (const std::string* gun = c.text(unlocks, "gunToUnlock", at, false)) {
            keys.gunsToUnlock.emplace_back(at, *gun);
        }
        if (const std::string* level = c.text(unlocks, "levelToUnlock", at, false)) {
            keys.levelsToUnlock.emplace_back(at, *level);
        }
    }
    if (const Hashtable info = c.dict(record, "levelInfo", where, true)) {
        const std::string at = where + " > levelInfo";
        for (const char* flag : {"isCarLevel", "isNightMission", "isTutorialLevel"}) {
            c.flag(info, flag, at);
        }
        for (const char* text :
             {"levelName", "levelUnlockedMessage", "levelDescription", "levelEndMessage", "levelObjective"}) {
            c.text(info, text, at, true);
        }
        // The level key is built from the record's type and its place in the list, so they must agree.
        if (const std::string* type = c.text(info, "levelType", at, true); type && *type != typeKey) {
            c.add(at, "\"levelType\" " + *type + " does not match its list " + std::string(typeKey));
        }
    }
    if (const Hashtable rewards = c.dict(record, "levelRewards", where, true)) {
        for (const char* figure :
             {"headShotReward", "levelMoneyReward", "levelXpReward", "levelGoldReward"}) {
            // Rewards, like the specs below, may be left out one by one; only their enclosing dict
            // is required.
            c.decimalInt(rewards, figure, where + " > levelRewards", false);
        }
    }
    if (const Hashtable specs = c.dict(record, "levelSpecs", where, true)) {
        for (const char* figure : {"zombiesToKill", "criminalHp"}) {
            c.decimalInt(specs, figure, where + " > levelSpecs", false);
        }
    }
}

// Walks regions, then the two mission types, then records, and builds the keys that
// "levelToUnlock" and the saved level status refer to.
void checkLevels(Checker& c, const Hashtable& section, StaticKeys& keys) {
    const std::string base = std::string(kStaticFile) + ": Levels > allLevels";
    const ArrayList regions = c.array(section, "allLevels", std::string(kStaticFile) + ": Levels", true);
    std::size_t region = 0;
    for (const Hashtable& types : records(c, regions, base)) {
        const std::string regionWhere = base + "[" + std::to_string(region) + "]";
        c.onlyKeys(types, {GameConstants::MainMissionKey, GameConstants::SideMissionKey}, regionWhere);
        for (std::string_view typeKey : {GameConstants::MainMissionKey, GameConstants::SideMissionKey}) {
            // Either type may be absent from a region, in which case the loop below has nothing to
            // do.
            const ArrayList list = c.array(types, typeKey, regionWhere, false);
            std::size_t level = 0;
            for (const Hashtable& record : records(c, list, regionWhere + " > " + std::string(typeKey))) {
                // Both counters start at 0, and the record counter starts over for each type, so
                // the first record of a type in region 1 gets "1-", the type key, then "-0".
                const std::string key =
                    std::to_string(region) + "-" + std::string(typeKey) + "-" + std::to_string(level++);
                checkLevelRecord(c, record, std::string(kStaticFile) + ": " + key, typeKey, keys);
                // Added whatever problems the record has, so a faulty mission does not also make
                // references to it fail.
                keys.levels.insert(key);
            }
        }
        ++region;
    }
}

// Goes through the three sections that fill the key sets, then settles the unlocks they left
// pending.
void checkStatic(Checker& c, const Hashtable& document, StaticKeys& keys) {
    const std::string where(kStaticFile);
    c.onlyKeys(document, {"Cars", "Weapons", "Levels", "Player", "Misc"}, where);
    if (const Hashtable cars = c.dict(document, "Cars", where, true)) {
        checkCars(c, cars, keys);
    }
    if (const Hashtable weapons = c.dict(document, "Weapons", where, true)) {
        checkWeapons(c, weapons, keys);
    }
    if (const Hashtable levels = c.dict(document, "Levels", where, true)) {
        checkLevels(c, levels, keys);
    }
    // Here these two sections need only exist and be dicts; the returned tables are dropped.
    c.dict(document, "Player", where, true);
    c.dict(document, "Misc", where, true);
    // Must follow the calls above: a mission can unlock a weapon or a later mission, and a lookup
    // made during the walk would miss keys not yet collected.
    for (const auto& [at, gun] : keys.gunsToUnlock) {
        if (!keys.weapons.contains(gun)) {
            c.add(at, "\"gunToUnlock\" names no weapon: " + gun);
        }
    }
    for (const auto& [at, level] : keys.levelsToUnlock) {
        if (!keys.levels.contains(level)) {
            c.add(at, "\"levelToUnlock\" names no mission: " + level);
        }
    }
}

// Mirrors checkLevels, except that the missions of a type sit in a dict keyed by their number
// rather than in a list.
void checkLevelStatus(Checker& c, const ArrayList& regions, const StaticKeys& keys) {
    const std::string base = std::string(kStateFile) + ": levelStatus";
    std::size_t region = 0;
    for (const Hashtable& types : records(c, regions, base)) {
        const std::string regionWhere = base + "[" + std::to_string(region) + "]";
        c.onlyKeys(types, {GameConstants::MainMissionKey, GameConstants::SideMissionKey}, regionWhere);
        for (std::string_view typeKey : {GameConstants::MainMissionKey, GameConstants::SideMissionKey}) {
            const Hashtable levels = c.dict(types, typeKey, regionWhere, false);
            if (!levels) {
                continue;
            }
            for (const auto& [number, value] : *levels) {
                // Must be put together exactly as in checkLevels. The number is used as text, so
                // "02" does not match a mission numbered 2.
                const std::string key = std::to_string(region) + "-" + std::string(typeKey) + "-" + number;
                const std::string where = std::string(kStateFile) + ": levelStatus " + key;
                // No skip here: the fields of a record for an unknown mission are still checked.
                if (!keys.levels.contains(key)) {
                    c.add(where, "names no mission of the static data");
                }
                const Hashtable* record = value.get<Hashtable>();
                if (!record || !*record) {
                    c.add(where, "must be a dict");
                    continue;
                }
                if (const std::string* status = c.text(*record, "status", where, true);
                    status && *status != "Locked" && *status != "Unlocked" && *status != "Cleared") {
                    c.add(where, "\"status\" must be Locked, Unlocked or Cleared, found " + *status);
                }
                // The record repeats its own number, and the two are compared as text, so "3" and
                // "03" count as different.
                if (const std::string* levelNumber = c.text(*record, "levelNumber", where, true);
                    levelNumber && *levelNumber != number) {
                    c.add(where, "\"levelNumber\" " + *levelNumber + " differs from its key " + number);
                }
                c.text(*record, "levelStars", where, true);
            }
        }
        ++region;
    }
}

// Needs the key sets already filled by checkStatic; with empty sets, each weapon, car or mission
// named here would be reported as unknown.
void checkState(Checker& c, const Hashtable& state, const StaticKeys& keys) {
    const std::string where(kStateFile);
    c.onlyKeys(state,
               {"gold", "money", "energy", "xp", "equippedGun", "equippedCar", "isBought", "upgradedWeapons",
                "carHealths", "powerups", "levelStatus", "energyTimer"},
               where);
    for (const char* figure : {"gold", "money", "energy", "xp"}) {
        c.integer(state, figure, where, true);
    }
    // The contains() test guards at(), which throws for an absent key. A value that is not an
    // integer gives null, and the loop above has already reported it. Both limits are allowed: 0
    // and 10 pass, -1 and 11 do not.
    if (const auto* energy = state->contains("energy") ? state->at("energy").get<std::int32_t>() : nullptr;
        energy && (*energy < 0 || *energy > kMaxEnergy)) {
        c.add(where, "\"energy\" must lie between 0 and 10, found " + std::to_string(*energy));
    }
    const Hashtable bought = c.dict(state, "isBought", where, true);
    if (bought) {
        for (const auto& [key, value] : *bought) {
            // Weapons and cars share this one table, so a key is fine if either set has it.
            if (!keys.weapons.contains(key) && !keys.cars.contains(key)) {
                c.add(where + ": isBought", inQuotes(key) + " names no weapon or car");
            }
            // The table maps each owned key to itself, for example "a" to the text "a"; another
            // kind of value is as wrong as another text.
            if (value != PlistValue(key)) {
                c.add(where + ": isBought", inQuotes(key) + " must hold its own key as a string");
            }
        }
    }
    // Gives at most one problem per slot: an unknown item is not also reported as not owned, and
    // the ownership test is dropped when "isBought" itself is absent or mistyped.
    const auto equipped = [&](const char* key, const std::set<std::string>& known, const char* what) {
        const std::string* item = c.text(state, key, where, true);
        if (!item) {
            return;
        }
        if (!known.contains(*item)) {
            c.add(where, inQuotes(key) + " names no " + what + ": " + *item);
        } else if (bought && !bought->contains(*item)) {
            c.add(where, inQuotes(key) + " " + *item + " is not in \"isBought\"");
        }
    };
    equipped("equippedGun", keys.weapons, "weapon");
    equipped("equippedCar", keys.cars, "car");
    if (const Hashtable upgraded = c.dict(state, "upgradedWeapons", where, true)) {
        for (const auto& [gun, value] : *upgraded) {
            const std::string at = where + ": upgradedWeapons " + gun;
            if (!keys.weapons.contains(gun)) {
                c.add(at, "names no weapon");
            }
            const Hashtable* codes = value.get<Hashtable>();
            if (!codes || !*codes) {
                c.add(at, "must be a dict");
                continue;
            }
            // The first dereference gives the table handle and the second the table itself; the
            // null test above covers both.
            for (const auto& [code, level] : **codes) {
                if (std::find(std::begin(kUpgradeCodes), std::end(kUpgradeCodes), code) ==
                    std::end(kUpgradeCodes)) {
                    c.add(at, "unknown upgrade code " + inQuotes(code));
                } else {
                    // Upgrade levels are kept as text, so an integer element is a problem here,
                    // unlike in "carHealths" and "powerups" below.
                    c.decimalInt(*codes, code, at, true);
                }
            }
        }
    }
    if (const Hashtable healths = c.dict(state, "carHealths", where, true)) {
        for (const auto& [car, value] : *healths) {
            if (!keys.cars.contains(car)) {
                c.add(where + ": carHealths", inQuotes(car) + " names no car");
            }
            c.integer(healths, car, where + ": carHealths", true);
        }
    }
    if (const Hashtable powerups = c.dict(state, "powerups", where, true)) {
        c.onlyKeys(powerups, {"spotter", "slowmo", "stable"}, where + ": powerups");
        for (const auto& entry : *powerups) {
            // Applies to unknown keys as well, so a stray entry can be reported for its name and
            // again for its kind.
            c.integer(powerups, entry.first, where + ": powerups", true);
        }
    }
    if (const ArrayList levelStatus = c.array(state, "levelStatus", where, true)) {
        checkLevelStatus(c, levelStatus, keys);
    }
    if (const std::string* timer = c.text(state, "energyTimer", where, false)) {
        engine::io::PlistDate date;
        // Only the success of the parse matters; the date it fills in is not used.
        if (!engine::io::parsePlistDate(*timer, date)) {
            c.add(where, "\"energyTimer\" must be a date-time text, found " + *timer);
        }
    }
}

// Parses a document, turning the codec's messages into problems.
Hashtable parse(Checker& c, std::string_view text, std::string_view file) {
    std::vector<std::string> messages;
    // Messages are caught through a temporary log sink. The lambda refers to the local vector, so
    // the sink has to be removed before this function returns.
    const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Warning) {
            // Builds a string of its own from the view, so the text outlasts the callback.
            messages.emplace_back(line);
        }
    });
    Hashtable table;
    engine::io::PlistCodec::parse(text, table);
    engine::Log::removeSink(sink);
    // Problems are added after the sink is gone, each prefixed with the name of the document being
    // parsed.
    for (const std::string& message : messages) {
        c.add(file, message);
    }
    return table;
}

// The game's own loader must take the static data too: any error it logs is a problem.
void loadWithTheGame(Checker& c, const Hashtable& document) {
    std::vector<std::string> errors;
    const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
        // Only errors count here, whereas parse() above takes warnings too.
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    // A throwaway store: what it loads is discarded, and only the errors logged meanwhile are
    // kept.
    GameDataStore store;
    store.parseStaticSections(document);
    engine::Log::removeSink(sink);
    for (const std::string& error : errors) {
        c.add(std::string(kStaticFile) + " (game loader)", error);
    }
}

}  // namespace

std::vector<std::string> validateGameDataTexts(std::string_view staticData, std::string_view gameState) {
    Checker checker;
    StaticKeys keys;
    const Hashtable staticDocument = parse(checker, staticData, kStaticFile);
    checkStatic(checker, staticDocument, keys);
    // Comes after the schema checks, so the loader's errors are listed behind the more precisely
    // located problems.
    loadWithTheGame(checker, staticDocument);
    // The argument is parsed before checkState starts, so codec messages about this document
    // precede its schema problems.
    checkState(checker, parse(checker, gameState, kStateFile), keys);
    return checker.problems;
}

std::vector<std::string> validateGameData(const std::filesystem::path& assetDir) {
    const std::optional<std::string> staticData = engine::io::readText(assetDir / kStaticFile);
    const std::optional<std::string> gameState = engine::io::readText(assetDir / kStateFile);
    std::vector<std::string> problems;
    // Both files are tested before giving up, so a single run names both if neither can be read.
    if (!staticData) {
        problems.push_back(std::string(kStaticFile) + ": cannot be read from " + assetDir.string());
    }
    if (!gameState) {
        problems.push_back(std::string(kStateFile) + ": cannot be read from " + assetDir.string());
    }
    // The content checks need both texts, because the state document is judged by the keys of the
    // static one.
    if (problems.empty()) {
        problems = validateGameDataTexts(*staticData, *gameState);
    }
    return problems;
}

}  // namespace game
