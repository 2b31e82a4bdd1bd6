/*
 * Builds one upgrade level from its record in two stages: the header entries first, then the stat
 * changes. initWithHashTable keeps the "stats" table in tempStatsTable, and that field is the sole
 * input of parseStatsHashTable, which adds each change onto upgradModelStats. A missing required
 * entry throws, while an unknown stat key is logged and skipped so the rest of the record still
 * counts.
 */
#include "game/data/generic_upgrade_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "game/data/constants.h"
#include "game/data/data_reading.h"
#include "game/data/saturating.h"

namespace game {

void GenericUpgradeModel::initWithHashTable(const engine::io::Hashtable& record) {
    constexpr std::string_view kRecord = "Upgrade record";
    myName = requireText(record, "name", kRecord);
    key = requireText(record, "uniqueName", kRecord);
    // The price goes through toString, so its kind is not checked here as a stat's is; the
    // resulting text has to parse as a float.
    price = parseDataFloat(requireEntry(record, "price", kRecord).toString(), "price");
    // Without "priceGold" the field is left untouched, which is 0 on a fresh model.
    if (record->find("priceGold") != record->end()) {
        goldPrice = requireInt(record, "priceGold", kRecord);
    }
    // The key must be read before this line, because it names the record in the error for a
    // missing table.
    tempStatsTable = requireTable(record, "stats", "Upgrade " + key);
    parseStatsHashTable();
}

// Changes are added to what upgradModelStats already holds, so a second call would count the same
// table twice.
void GenericUpgradeModel::parseStatsHashTable() {
    if (!tempStatsTable) {
        return;
    }
    // Key order keeps the error lines of a faulty record the same from run to run.
    std::vector<const engine::io::PlistTable::value_type*> entries;
    for (const auto& entry : *tempStatsTable) {
        // Pointers avoid copying the entries; they stay valid because the table is not changed
        // while the loop runs.
        entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        const std::string& statKey = entry->first;
        // A known key sets exactly one of the two targets, and an unknown key leaves through
        // continue, so below a null floatTarget means intTarget is set.
        float* floatTarget = nullptr;
        std::int32_t* intTarget = nullptr;
        if (statKey == Constants::damageString) {
            floatTarget = &upgradModelStats.damage;
        } else if (statKey == Constants::rangeString) {
            floatTarget = &upgradModelStats.range;
        } else if (statKey == Constants::stabilityString) {
            floatTarget = &upgradModelStats.stability;
        } else if (statKey == Constants::reloadString) {
            floatTarget = &upgradModelStats.reloadTime;
        } else if (statKey == Constants::clipString) {
            intTarget = &upgradModelStats.clipSize;
        } else if (statKey == Constants::zoomString) {
            intTarget = &upgradModelStats.zoomValue;
        } else {
            engine::Log::error("An erronneous value in one of the stats has been found : " + statKey + " " +
                               myName);
            continue;
        }
        const std::string* text = entry->second.get<std::string>();
        if (!text) {
            throwKindError(statKey, entry->second, "text");
        }
        const float change = parseDataFloat(*text, statKey);
        if (floatTarget) {
            *floatTarget += change;
            continue;
        }
        // Clip size and zoom are whole numbers: "2.7" adds 2. A change no 32-bit number holds is as
        // erroneous as an unknown stat (the negated test also refuses not-a-number).
        if (!(std::fabs(change) < 2147483648.0f)) {
            engine::Log::error("An erronneous value in one of the stats has been found : " + statKey + " " +
                               myName);
            // Skipping protects the cast below, which is undefined for a float outside the 32-bit
            // range: "3000000000" is logged and the stat keeps its value.
            continue;
        }
        *intTarget = saturatingAdd(*intTarget, static_cast<std::int32_t>(change));
    }
}

}  // namespace game
