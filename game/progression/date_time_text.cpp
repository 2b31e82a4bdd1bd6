/*
 * Writes civil times as text and reads them back, in the device locale's form or a fixed
 * month-first form. A stored text doesn't say which form it has, so readings tries both and keeps
 * each distinct result, and parse picks among them with the help of the present time. Both readers
 * return nothing for text that doesn't fit their form exactly or names an impossible date.
 * setDeviceForm replaces the locale form for reading and writing alike.
 */
#include "game/progression/date_time_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <tuple>

namespace game {

using engine::CivilTime;

namespace {

// A local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::optional<DateTimeText::LocaleForm>& injectedForm() {
    static std::optional<DateTimeText::LocaleForm> s_form;
    return s_form;
}

std::tm toTm(const CivilTime& time) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    tm.tm_isdst = -1;
    // The weekday and day of the year, for locales whose form names them.
    std::tm normalised = tm;
    // timegm fills in the weekday and year day while treating the time as UTC, so no time zone or
    // daylight-saving shift can creep in. It works on a copy, and only those two fields are taken
    // over.
    timegm(&normalised);
    tm.tm_wday = normalised.tm_wday;
    tm.tm_yday = normalised.tm_yday;
    return tm;
}

std::string format(const CivilTime& time, const DateTimeText::LocaleForm& form) {
    std::ostringstream out;
    out.imbue(form.locale);
    const std::tm tm = toTm(time);
    out << std::put_time(&tm, form.pattern.c_str());
    return out.str();
}

std::string_view trimmed(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which plain char can give for
    // non-ASCII bytes.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool valid(const CivilTime& t) {
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59) {
        return false;
    }
    // The earlier checks leave the month's length open; ok() settles it, leap years included, so
    // 30 February is refused and 29 February passes only in a leap year.
    const std::chrono::year_month_day ymd{std::chrono::year{t.year}, std::chrono::month{unsigned(t.month)},
                                          std::chrono::day{unsigned(t.day)}};
    return ymd.ok();
}

// The locale's own form, accepted only when writing the reading gives the text back, so a text of
// another form is never half-read.
std::optional<CivilTime> readLocaleForm(std::string_view text, const DateTimeText::LocaleForm& form) {
    std::istringstream in{std::string(text)};
    in.imbue(form.locale);
    std::tm tm{};
    in >> std::get_time(&tm, form.pattern.c_str());
    if (in.fail()) {
        return std::nullopt;
    }
    // Neither text form carries milliseconds, so they are read as 0.
    CivilTime time{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    if (!valid(time) || format(time, form) != text) {
        return std::nullopt;
    }
    return time;
}

std::optional<CivilTime> readInvariantForm(std::string_view text) {
    // Exactly "MM/dd/yyyy HH:mm:ss".
    static constexpr std::string_view kShape = "00/00/0000 00:00:00";
    if (text.size() != kShape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A '0' in the shape stands for any digit; every other character must match exactly. After
        // this loop number can convert without checks.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // Offsets follow the shape: "03/04/2024 05:06:07" gives year 2024 from offset 6, month 3 from
    // 0 and day 4 from 3.
    CivilTime time{number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2), 0};
    if (!valid(time)) {
        return std::nullopt;
    }
    return time;
}

// Tuples compare from the year down, which is chronological order. They hold references into t, so
// use them only while t lives.
auto ordered(const CivilTime& t) {
    return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

}  // namespace

DateTimeText::LocaleForm DateTimeText::deviceForm() {
    // Checked on every call, ahead of the cached device form, so an injected form takes effect at
    // once and an empty one brings the device's back.
    if (injectedForm()) {
        return *injectedForm();
    }
    static const LocaleForm s_device = [] {
        try {
            // An empty name asks for the environment's locale, and the constructor throws when the
            // system doesn't support it; the classic locale then steps in.
            return LocaleForm{std::locale(""), "%x %X"};
        } catch (const std::runtime_error&) {
            return LocaleForm{std::locale::classic(), "%x %X"};
        }
    }();
    return s_device;
}

void DateTimeText::setDeviceForm(std::optional<LocaleForm> form) {
    injectedForm() = std::move(form);
}

std::string DateTimeText::formatLocaleDefault(const CivilTime& time) {
    return format(time, deviceForm());
}

std::string DateTimeText::formatInvariant(const CivilTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", time.month, time.day, time.year,
                  time.hour, time.minute, time.second);
    return text;
}

// With a day-first locale, "03/04/2024 10:00:00" can yield two readings, 3 April and 4 March. When
// both forms agree, as for 05/05/2024, only one is kept.
std::vector<CivilTime> DateTimeText::readings(std::string_view text) {
    text = trimmed(text);
    std::vector<CivilTime> found;
    auto add = [&found](const std::optional<CivilTime>& reading) {
        if (reading && std::none_of(found.begin(), found.end(),
                                    [&](const CivilTime& t) { return ordered(t) == ordered(*reading); })) {
            found.push_back(*reading);
        }
    };
    if (!text.empty()) {
        add(readLocaleForm(text, deviceForm()));
        add(readInvariantForm(text));
    }
    return found;
}

// Prefers the latest reading that isn't after now: with now at 10 March 2024, 4 March wins over 3
// April. If both lie in the future the earlier one is returned, and text without a reading gives
// nullopt.
std::optional<CivilTime> DateTimeText::parse(std::string_view text, const CivilTime& now) {
    const std::vector<CivilTime> found = readings(text);
    std::optional<CivilTime> best;
    for (const CivilTime& t : found) {
        if (ordered(t) <= ordered(now) && (!best || ordered(t) > ordered(*best))) {
            best = t;
        }
    }
    if (!best && !found.empty()) {
        best = *std::min_element(found.begin(), found.end(), [](const CivilTime& a, const CivilTime& b) {
            return ordered(a) < ordered(b);
        });
    }
    return best;
}

}  // namespace game
