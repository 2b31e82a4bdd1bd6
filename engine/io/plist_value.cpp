/*
 * Turns property-list values into text, compares them and measures their nesting, and converts
 * dates and reals to and from their written form. Text output starts in toString, which formats
 * scalars itself and passes hashtables and lists to a trio of append helpers; these recurse
 * through each other and come back to toString for the scalars inside. Equality works the same
 * way, with operator== handing containers to helpers that compare their elements through
 * operator== again. Hashtables and lists are shared handles that may be null, so each walk tests
 * the handle before looking inside. The date reader advances one position through the text and
 * succeeds only if that position reaches the end.
 */
#include "engine/io/plist_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ostream>

#include "engine/core/float_chars.h"

namespace engine::io {

namespace {

template <class Number>
std::string shortestText(Number number) {
    // The buffer is not null-terminated; the returned end pointer alone gives the length of the
    // text.
    std::array<char, 64> buffer{};
    auto result = engine::toChars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string(buffer.data(), result.ptr);
}

// Declared ahead because these two and appendValueText call one another.
void appendTableText(std::string& out, const Hashtable& table, int depth);
void appendListText(std::string& out, const ArrayList& list, int depth);

// `depth` counts the tables and lists around the value.
void appendValueText(std::string& out, const PlistValue& value, int depth) {
    const auto* table = value.get<Hashtable>();
    const auto* list = value.get<ArrayList>();
    // The check comes before descending, so output ends even for a table that contains itself.
    // Only containers are cut off; a scalar at the same depth is still printed.
    if ((table || list) && depth >= kMaxPlistDepth) {
        out += "...";
    } else if (table) {
        appendTableText(out, *table, depth + 1);
    } else if (list) {
        appendListText(out, *list, depth + 1);
    } else {
        out += value.toString();
    }
}

void appendTableText(std::string& out, const Hashtable& table, int depth) {
    if (!table) {
        out += "null";
        return;
    }
    // Hash order is unspecified, so pointers to the entries are sorted by key to give equal tables
    // equal text. Sorting pointers avoids copying keys and values; they stay valid because the
    // table is not changed meanwhile.
    std::vector<const PlistTable::value_type*> entries;
    entries.reserve(table->size());
    for (const auto& entry : *table) {
        entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    out += '{';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += i == 0 ? "" : ", ";
        out += entries[i]->first;
        out += ": ";
        // The depth is passed on unchanged because appendValueText already added this table's
        // level before calling.
        appendValueText(out, entries[i]->second, depth);
    }
    out += '}';
}

void appendListText(std::string& out, const ArrayList& list, int depth) {
    if (!list) {
        out += "null";
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < list->size(); ++i) {
        out += i == 0 ? "" : ", ";
        appendValueText(out, (*list)[i], depth);
    }
    out += ']';
}

bool tablesEqual(const Hashtable& a, const Hashtable& b) {
    // Two null handles are equal, but a null handle differs from an empty table.
    if (!a || !b) {
        return a == b;
    }
    if (a->size() != b->size()) {
        return false;
    }
    // Keys are unique, so with equal sizes, finding each key of one table in the other proves that
    // the key sets match. No second pass from b to a is needed.
    for (const auto& [key, value] : *a) {
        auto other = b->find(key);
        if (other == b->end() || !(other->second == value)) {
            return false;
        }
    }
    return true;
}

bool listsEqual(const ArrayList& a, const ArrayList& b) {
    if (!a || !b) {
        return a == b;
    }
    // Vector equality compares lengths, then elements in order through PlistValue's operator==, so
    // nested containers are compared by content too.
    return *a == *b;
}

// Reads exactly `count` decimal digits at `pos`.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // Position and output change only after all digits have been accepted, so a failed read leaves
    // both as they were.
    pos += count;
    out = value;
    return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::string_view plistKindName(PlistKind kind) {
    switch (kind) {
        case PlistKind::None:
            return "none";
        case PlistKind::Text:
            return "text";
        case PlistKind::Int16:
            return "int16";
        case PlistKind::Int32:
            return "int32";
        case PlistKind::Int64:
            return "int64";
        case PlistKind::Float:
            return "float";
        case PlistKind::Double:
            return "double";
        case PlistKind::Bool:
            return "bool";
        case PlistKind::Date:
            return "date";
        case PlistKind::Hashtable:
            return "hashtable";
        case PlistKind::List:
            return "list";
    }
    // Reached only by a value outside the enumeration. The switch has no default label, which lets
    // a compiler point out a newly added kind without a name.
    return "none";
}

std::string PlistValue::toString() const {
    // Each branch dereferences get without a null test. That relies on PlistKind listing the kinds
    // in the same order as the alternatives of Storage; reordering one without the other breaks
    // it.
    switch (kind()) {
        case PlistKind::None:
            return "null";
        case PlistKind::Text:
            return *get<std::string>();
        case PlistKind::Int16:
            return std::to_string(*get<std::int16_t>());
        case PlistKind::Int32:
            return std::to_string(*get<std::int32_t>());
        case PlistKind::Int64:
            return std::to_string(*get<std::int64_t>());
        case PlistKind::Float:
            return formatPlistReal(*get<float>());
        case PlistKind::Double:
            return formatPlistReal(*get<double>());
        case PlistKind::Bool:
            return *get<bool>() ? "true" : "false";
        case PlistKind::Date:
            return formatPlistDate(*get<PlistDate>());
        case PlistKind::Hashtable:
        case PlistKind::List: {
            std::string out;
            appendValueText(out, *this, 0);
            return out;
        }
    }
    return {};
}

bool operator==(const PlistValue& a, const PlistValue& b) {
    // Kinds must match exactly, so an int32 1 and an int64 1 are unequal. The check also
    // guarantees that the dereferenced get calls on b below return a value.
    if (a.kind() != b.kind()) {
        return false;
    }
    if (const auto* table = a.get<Hashtable>()) {
        return tablesEqual(*table, *b.get<Hashtable>());
    }
    if (const auto* list = a.get<ArrayList>()) {
        return listsEqual(*list, *b.get<ArrayList>());
    }
    // Only scalars get here. Comparing the storage of containers would compare shared pointers,
    // that is identity instead of content. A floating-point NaN is unequal even to itself.
    return a.m_storage == b.m_storage;
}

std::ostream& operator<<(std::ostream& out, const PlistValue& value) {
    return out << value.toString();
}

bool nestsDeeperThan(const PlistValue& value, int limit) {
    struct Pending {
        const PlistValue* value;
        int depth;  // tables and lists around it
    };
    // An explicit stack replaces recursion, so deep input uses heap memory and not call stack.
    std::vector<Pending> pending{{&value, 0}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const auto* table = next.value->get<Hashtable>();
        const auto* list = next.value->get<ArrayList>();
        if (!table && !list) {
            continue;
        }
        // Tested before the handle is checked for null, which is why a null container counts as a
        // level. With limit 1, a table holding a list gives 0 + 1 for the table, which passes, and
        // 1 + 1 for the list, which returns true. The same test ends the walk on a table that
        // holds itself.
        if (next.depth + 1 > limit) {
            return true;
        }
        if (table && *table) {
            for (const auto& entry : **table) {
                pending.push_back({&entry.second, next.depth + 1});
            }
        } else if (list && *list) {
            for (const PlistValue& element : **list) {
                pending.push_back({&element, next.depth + 1});
            }
        }
    }
    return false;
}

// Each call creates a separate table, non-null even without entries. If a key is given twice, only
// one of its entries is kept.
Hashtable makeHashtable(std::initializer_list<PlistTable::value_type> entries) {
    return std::make_shared<PlistTable>(entries);
}

ArrayList makeArrayList(std::initializer_list<PlistValue> values) {
    return std::make_shared<PlistArray>(values);
}

std::string formatPlistDate(PlistDate date) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one tick
    // before the epoch becomes 1969-12-31 with 23:59:59.9999999.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss<PlistTicks> time{date - day};
    // Written by hand: dates are in every saved state, and a printf per date shows up in save times.
    char text[] = "0000-00-00T00:00:00.0000000Z";
    // Fills a field from its last digit backwards, so short numbers keep leading zeros: put(5, 2,
    // 3) writes '3' at index 6 and '0' at index 5. The value must not be negative, and digits
    // beyond the width would be lost.
    auto put = [&text](std::size_t at, std::size_t width, long long value) {
        for (std::size_t i = at + width; i > at; --i) {
            text[i - 1] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    const int year = static_cast<int>(ymd.year());
    if (year < 0 || year > 9999) {
        // Outside four digits the general path keeps the sign and every digit.
        std::array<char, 64> buffer{};
        const int length = std::snprintf(
            buffer.data(), buffer.size(), "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", year,
            static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
            static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()), static_cast<long long>(time.subseconds().count()));
        return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    put(0, 4, year);
    put(5, 2, static_cast<unsigned>(ymd.month()));
    put(8, 2, static_cast<unsigned>(ymd.day()));
    put(11, 2, time.hours().count());
    put(14, 2, time.minutes().count());
    put(17, 2, time.seconds().count());
    put(20, 7, time.subseconds().count());
    // The size of the array includes the terminating null, which is left out of the string.
    return std::string(text, sizeof text - 1);
}

bool parsePlistDate(std::string_view text, PlistDate& out) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int yearValue = 0;
    int monthValue = 0;
    int dayValue = 0;
    if (!readDigits(text, pos, 4, yearValue) || !expect(text, pos, '-') ||
        !readDigits(text, pos, 2, monthValue) || !expect(text, pos, '-') ||
        !readDigits(text, pos, 2, dayValue)) {
        return false;
    }
    const year_month_day ymd{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                             day{static_cast<unsigned>(dayValue)}};
    // Rejects dates the calendar lacks, such as month 13 or 2023-02-29, which the digit checks let
    // through.
    if (!ymd.ok()) {
        return false;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    minutes offset{0};
    if (expect(text, pos, 'T')) {
        if (!readDigits(text, pos, 2, hour) || !expect(text, pos, ':') || !readDigits(text, pos, 2, minute) ||
            !expect(text, pos, ':') || !readDigits(text, pos, 2, second) || hour > 23 || minute > 59 ||
            second > 59) {
            return false;
        }
        if (expect(text, pos, '.')) {
            // Digits past the seventh are below a tick and are dropped.
            std::size_t digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                if (digits < 7) {
                    fraction = fraction * 10 + (text[pos] - '0');
                }
                ++digits;
                ++pos;
            }
            if (digits == 0) {
                return false;
            }
            // Scales a short fraction to seven digits: ".25" gives 25, multiplied by ten five
            // times to 2500000 ticks, a quarter of a second.
            for (std::size_t i = digits; i < 7; ++i) {
                fraction *= 10;
            }
        }
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int offsetHours = 0;
            int offsetMinutes = 0;
            if (!readDigits(text, pos, 2, offsetHours) || !expect(text, pos, ':') ||
                !readDigits(text, pos, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59) {
                return false;
            }
            offset = minutes{sign * (offsetHours * 60 + offsetMinutes)};
        } else {
            // The result is ignored because the zone letter is optional; any other character left
            // here fails the end check below.
            expect(text, pos, 'Z');
        }
    }
    if (pos != text.size()) {
        return false;
    }
    // An offset says how far local time is ahead of UTC, so it is subtracted: 12:00:00+02:00
    // becomes 10:00:00 UTC. The output is assigned only here, so a refused text leaves it
    // untouched.
    out = PlistDate{sys_days{ymd}} + hours{hour} + minutes{minute} + seconds{second} + PlistTicks{fraction} -
          offset;
    return true;
}

std::string formatPlistReal(double number) {
    return shortestText(number);
}

// A separate float overload matters: 0.1f widened to double would need many more digits to read
// back exactly than the "0.1" that is enough for a float.
std::string formatPlistReal(float number) {
    return shortestText(number);
}

}  // namespace engine::io
