/*
 * Reads and dumps hashtables without checking kinds, and accepts null tables and lists throughout.
 */
#include "game/data/hash_table_db.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace game {

using engine::io::PlistValue;

PlistValue HashTableDB::GetValueForKey(const engine::io::Hashtable& table, std::string_view key) {
    if (!table) {
        return {};
    }
    auto found = table->find(key);
    // The value is returned by value, so a missing key and an entry that holds None look the same
    // to the caller.
    return found == table->end() ? PlistValue() : found->second;
}

void HashTableDB::PrintHashTable(const engine::io::Hashtable& table) {
    if (!table) {
        return;
    }
    std::vector<const engine::io::PlistTable::value_type*> entries;
    for (const auto& entry : *table) {
        entries.push_back(&entry);
    }
    // Pointers are sorted in place of entries, which gives a stable dump order without copying the
    // values.
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        engine::Log::info(entry->first + "   " + entry->second.toString());
    }
}

void HashTableDB::PrintArrayList(const engine::io::ArrayList& list) {
    if (!list) {
        return;
    }
    for (const PlistValue& value : *list) {
        engine::Log::info(value.toString());
    }
}

}  // namespace game
