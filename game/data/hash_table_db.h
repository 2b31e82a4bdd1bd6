#pragma once

#include <string_view>

#include "engine/io/plist_value.h"

namespace game {

/// Untyped reads and log dumps of hashtables.
class HashTableDB {
public:
    /// The entry, or a None value when the key or the table is missing. Logs nothing.
    static engine::io::PlistValue GetValueForKey(const engine::io::Hashtable& table, std::string_view key);
    /// Logs one line per entry (key, three spaces, value), in key order; nothing for a null table.
    static void PrintHashTable(const engine::io::Hashtable& table);
    /// Logs each element on its own line; nothing for a null list.
    static void PrintArrayList(const engine::io::ArrayList& list);
};

}  // namespace game
