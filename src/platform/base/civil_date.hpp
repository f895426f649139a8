#pragma once
// A day of the proleptic Gregorian calendar, as a player's device names it, and the day count
// that lets the game step through dates the same way on every device.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace aq {

struct CivilDate {
    int32_t year = 1970;
    int32_t month = 1;  // 1 to 12
    int32_t day = 1;    // 1 to the month's length

    auto operator<=>(const CivilDate&) const = default;
};

// Whether the date exists (years 1 to 9999).
bool IsValidDate(CivilDate date);
// Days from 1970-01-01 (negative before it).
int64_t DaysSinceEpoch(CivilDate date);
CivilDate DateFromDays(int64_t days);
// "2027-01-02".
std::string IsoDateText(CivilDate date);
// The inverse of IsoDateText: exactly YYYY-MM-DD of a date that exists, else nullopt.
std::optional<CivilDate> ParseIsoDate(std::string_view text);

}  // namespace aq
