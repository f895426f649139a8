/*
 * Converts between calendar dates, day counts and ISO text by integer arithmetic alone, so no
 * clock or time zone enters. DaysSinceEpoch and DateFromDays undo each other by using the same
 * March-based years, and neither checks its input. ParseIsoDate passes what it reads through
 * IsValidDate.
 */
#include "platform/base/civil_date.hpp"

#include <cstdio>

namespace aq {

namespace {

bool LeapYear(int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t MonthLength(int32_t y, int32_t m) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool IsValidDate(CivilDate d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= MonthLength(d.year, d.month);
}

// Counted in eras of 400 years from a year that starts in March, so the leap day is last.
int64_t DaysSinceEpoch(CivilDate d) {
    const int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down: year -1 gives
    // -400 / 400 = era -1, year of era 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t m = d.month;
    // March counts as month 0 and February as 11; the fraction gives the days before the month, so
    // April (1) gives 155 / 5 = 31.
    const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate DateFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing, or a leap day would land in the next year: day 1460
    // gives (1460 - 1) / 365 = 3, not 4.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

std::string IsoDateText(CivilDate d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(d.year),
                  static_cast<int>(d.month), static_cast<int>(d.day));
    return text;
}

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t count) -> int32_t {
        int32_t n = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                // No field of a valid date can be -1, so IsValidDate refuses the whole text.
                return -1;
            }
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (!IsValidDate(date)) {
        return std::nullopt;
    }
    return date;
}

}  // namespace aq
