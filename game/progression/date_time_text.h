#pragma once

#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"

namespace game {

/// The date-and-time texts the game stores in its saved state and preferences: the device locale's
/// default form (its date, a space, its time) and the invariant form "MM/dd/yyyy HH:mm:ss". Either
/// is read back whatever the device locale is now.
class DateTimeText {
public:
    /// How the device writes dates: a locale and a strftime pattern.
    struct LocaleForm {
        std::locale locale;
        std::string pattern;
    };

    /// The device's form: its locale's "%x %X" (the classic locale when the environment names none
    /// that is installed).
    static LocaleForm deviceForm();
    /// Replaces the device's form (tests of other locales); nothing restores the environment's one.
    static void setDeviceForm(std::optional<LocaleForm> form);

    /// The time in the device locale's default form.
    static std::string formatLocaleDefault(const engine::CivilTime& time);
    /// The time as "MM/dd/yyyy HH:mm:ss" (24-hour clock).
    static std::string formatInvariant(const engine::CivilTime& time);

    /// Every reading of the text in the device locale's form and in the invariant form; empty when
    /// neither reads it.
    static std::vector<engine::CivilTime> readings(std::string_view text);
    /// The reading of the text. Where a locale writes day before month in the invariant form's shape,
    /// one text has two readings: the latest one not after `now` is taken (a stored stamp lies in the
    /// past), else the earliest.
    static std::optional<engine::CivilTime> parse(std::string_view text, const engine::CivilTime& now);
};

}  // namespace game
