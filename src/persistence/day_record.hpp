#pragma once
// The record of the level of the day, kept apart from the ordinary levels' records: solving it
// opens nothing of the ordinary progress, and its best turns belong to the day's scramble. Only
// the last day solved is kept, in one text value ("2027-01-02 131 1": the date, the best turns
// without a hint or -1, and 1 once solved in the fewest turns), so a record is written whole
// or not at all. Nothing shows an earlier day's record, and its level cannot be opened again.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/civil_date.hpp"

namespace aq {

class DayRecord {
  public:
    CivilDate date;
    // The fewest turns the day's level was solved in without a hint; -1 when only with one.
    int bestTurns = -1;
    bool solvedInFewest = false;

    static constexpr const char* kKey = "DayLevelRecord";

    // The last day solved; nullopt when none, or when the stored value is not a record (a
    // damaged or edited file), which is logged.
    static std::optional<DayRecord> Last();
    // The record of `date`, when that is the last day solved.
    static std::optional<DayRecord> Of(CivilDate date);
    // A solve of the level of `date`, in `turns` (-1 when a hint helped) against `fewest`. The
    // best is kept when this solve does not beat it; a later day's record is never replaced
    // by an earlier day's solve (a clock put back). True when the store was written.
    static bool Record(CivilDate date, int turns, int fewest);

    // The stored text, and back (nullopt for anything else).
    std::string Text() const;
    static std::optional<DayRecord> Parse(std::string_view text);
};

}  // namespace aq
