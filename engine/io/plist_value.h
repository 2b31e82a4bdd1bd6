#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <ratio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine::io {

/// 100-nanosecond ticks: the resolution property-list dates keep through a save and a load.
using PlistTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
/// A UTC instant as stored in a property-list `date` element.
using PlistDate = std::chrono::time_point<std::chrono::system_clock, PlistTicks>;

class PlistValue;

/// Hash that lets a table be searched with a string_view without building a std::string.
struct PlistKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

/// The map behind a hashtable: text keys to values of mixed kinds.
using PlistTable = std::unordered_map<std::string, PlistValue, PlistKeyHash, std::equal_to<>>;
/// A shared, mutable hashtable; copies of the handle see the same table. May be null (absent).
using Hashtable = std::shared_ptr<PlistTable>;
/// The vector behind a list.
using PlistArray = std::vector<PlistValue>;
/// A shared, mutable ordered list of values. May be null (absent).
using ArrayList = std::shared_ptr<PlistArray>;

/// The deepest nesting of hashtables and lists the codec reads and writes (the root table is level 1).
/// The game's files nest a handful of levels; the bound keeps a hostile file from exhausting the stack
/// of the recursive readers, writers and of the tree's own destruction.
inline constexpr int kMaxPlistDepth = 256;

/// Run-time kind of a value; the order matches PlistValue::Storage.
enum class PlistKind { None, Text, Int16, Int32, Int64, Float, Double, Bool, Date, Hashtable, List };

/// Name of a kind as written in log messages ("text", "int32", "hashtable", ...).
std::string_view plistKindName(PlistKind kind);

/// One property-list value. Reading a document only ever produces text, 32-bit integers, 32-bit
/// floats, booleans, dates, hashtables and lists; the wider numbers exist so callers can store them
/// and have them written.
class PlistValue {
public:
    using Storage = std::variant<std::monostate, std::string, std::int16_t, std::int32_t, std::int64_t, float,
                                 double, bool, PlistDate, Hashtable, ArrayList>;

    PlistValue() = default;
    PlistValue(std::string text) : m_storage(std::move(text)) {}
    PlistValue(std::string_view text) : m_storage(std::string(text)) {}
    PlistValue(const char* text) : m_storage(std::string(text)) {}
    PlistValue(std::int16_t number) : m_storage(number) {}
    PlistValue(std::int32_t number) : m_storage(number) {}
    PlistValue(std::int64_t number) : m_storage(number) {}
    PlistValue(float number) : m_storage(number) {}
    PlistValue(double number) : m_storage(number) {}
    PlistValue(bool flag) : m_storage(flag) {}
    PlistValue(PlistDate date) : m_storage(date) {}
    PlistValue(Hashtable table) : m_storage(std::move(table)) {}
    PlistValue(ArrayList list) : m_storage(std::move(list)) {}

    PlistKind kind() const { return static_cast<PlistKind>(m_storage.index()); }
    bool isNone() const { return kind() == PlistKind::None; }

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(m_storage);
    }
    /// The value as T, or null when it holds another kind.
    template <class T>
    const T* get() const {
        return std::get_if<T>(&m_storage);
    }
    template <class T>
    T* get() {
        return std::get_if<T>(&m_storage);
    }

    const Storage& storage() const { return m_storage; }

    /// Plain text form: text as is, numbers in decimal, dates as written in files, tables and lists
    /// spelled out with sorted keys, "..." standing for what nests deeper than kMaxPlistDepth. Used in
    /// log lines and by readers that accept a number or its text.
    std::string toString() const;

    /// Deep comparison: tables and lists compare by content, not by identity.
    friend bool operator==(const PlistValue& a, const PlistValue& b);

private:
    Storage m_storage;
};

/// Writes toString() (test failure output, debugging).
std::ostream& operator<<(std::ostream& out, const PlistValue& value);

/// True when hashtables and lists nest deeper than `limit` levels in the value (a table or list counts
/// as a level, also a null one; a table that holds itself nests without end). Walks without recursion.
bool nestsDeeperThan(const PlistValue& value, int limit);

/// A new hashtable holding the given entries.
Hashtable makeHashtable(std::initializer_list<PlistTable::value_type> entries = {});
/// A new list holding the given values.
ArrayList makeArrayList(std::initializer_list<PlistValue> values = {});

/// "yyyy-MM-ddTHH:mm:ss.fffffffZ" in UTC: the form dates are written in.
std::string formatPlistDate(PlistDate date);
/// Reads "yyyy-MM-dd", optionally followed by "THH:mm:ss", a fraction of any length (kept to 100 ns)
/// and "Z" or an offset "+hh:mm" / "-hh:mm" (no zone means UTC). Returns false for anything else.
bool parsePlistDate(std::string_view text, PlistDate& out);

/// Shortest decimal text that reads back as the same number ("1.5", "0.1", "1e+20", "nan").
std::string formatPlistReal(double number);
std::string formatPlistReal(float number);

}  // namespace engine::io
