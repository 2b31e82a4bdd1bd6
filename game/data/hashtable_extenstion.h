#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/plist_value.h"
#include "game/data/data_error.h"
#include "game/data/data_reading.h"

namespace game {

/// Typed reads of one hashtable entry. A missing key gives a neutral result, and logs "Key {0} not
/// found in hashtable {1}" unless the schema makes the key optional; a present value of the wrong kind
/// or form throws DataError.
class HashtableExtenstion {
public:
    /// Whether a record must hold the key: only a missing required key is worth a warning.
    enum class Need { Required, Optional };

    /// The entry as T (text, hashtable or list), or nothing when the key is missing.
    template <class T>
    static std::optional<T> GetNullableEntry(const engine::io::Hashtable& table, std::string_view key,
                                             Need need = Need::Required);

    /// The entry's decimal text as an integer, or nothing when the key is missing.
    static std::optional<std::int32_t> GetIntEntry(const engine::io::Hashtable& table, std::string_view key,
                                                   Need need = Need::Required);
    /// A boolean as is, "true"/"false" text in any letter case, or a number (true when not 0);
    /// false when the key is missing.
    static bool GetBooleanEntry(const engine::io::Hashtable& table, std::string_view key,
                                Need need = Need::Required);
    /// The entry's decimal text as a float, or NaN when the key is missing.
    static float GetFloatEntry(const engine::io::Hashtable& table, std::string_view key,
                               Need need = Need::Required);

private:
    /// The entry, or null (after the missing-key warning when the key is required).
    static const engine::io::PlistValue* findEntry(const engine::io::Hashtable& table, std::string_view key,
                                                   Need need);
};

template <class T>
std::optional<T> HashtableExtenstion::GetNullableEntry(const engine::io::Hashtable& table,
                                                       std::string_view key, Need need) {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, engine::io::Hashtable> ||
                      std::is_same_v<T, engine::io::ArrayList>,
                  "GetNullableEntry reads text, hashtables and lists");
    const engine::io::PlistValue* value = findEntry(table, key, need);
    if (!value) {
        return std::nullopt;
    }
    if (const T* typed = value->get<T>()) {
        return *typed;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        throwKindError(key, *value, "text");
    } else if constexpr (std::is_same_v<T, engine::io::Hashtable>) {
        throwKindError(key, *value, "hashtable");
    } else {
        throwKindError(key, *value, "list");
    }
}

}  // namespace game
