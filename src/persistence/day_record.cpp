#include "persistence/day_record.hpp"

#include <charconv>
#include <string>

#include "platform/base/log.hpp"
#include "platform/store/preference_store.hpp"

namespace aq {

namespace {

// A whole decimal number, a leading '-' allowed, and nothing else.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string DayRecord::Text() const {
    return IsoDateText(date) + " " + std::to_string(bestTurns) + " " + (solvedInFewest ? "1" : "0");
}

std::optional<DayRecord> DayRecord::Parse(std::string_view text) {
    const std::size_t first = text.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : text.find(' ', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<CivilDate> date = ParseIsoDate(text.substr(0, first));
    const std::optional<int> best = WholeNumber(text.substr(first + 1, second - first - 1));
    const std::string_view fewest = text.substr(second + 1);
    if (!date || !best || *best < -1 || (fewest != "0" && fewest != "1")) {
        return std::nullopt;
    }
    return DayRecord{*date, *best, fewest == "1"};
}

std::optional<DayRecord> DayRecord::Last() {
    const PreferenceStore& prefs = PlayerPrefs();
    if (!prefs.HasKey(kKey)) {
        return std::nullopt;
    }
    const std::string text = prefs.GetString(kKey);
    std::optional<DayRecord> record = Parse(text);
    if (!record) {
        Log(std::string("DayRecord: the stored ") + kKey + " is no record; it reads as none");
    }
    return record;
}

std::optional<DayRecord> DayRecord::Of(CivilDate date) {
    std::optional<DayRecord> record = Last();
    if (record && record->date != date) {
        return std::nullopt;
    }
    return record;
}

bool DayRecord::Record(CivilDate date, int turns, int fewest) {
    const std::optional<DayRecord> last = Last();
    if (last && last->date > date) {
        return false;
    }
    DayRecord record{date, -1, false};
    if (last && last->date == date) {
        record = *last;
    }
    if (turns >= 0) {
        if (record.bestTurns < 0 || turns < record.bestTurns) {
            record.bestTurns = turns;
        }
        record.solvedInFewest = record.solvedInFewest || turns <= fewest;
    }
    if (last && last->Text() == record.Text()) {
        return false;
    }
    PlayerPrefs().SetString(kKey, record.Text());
    return true;
}

}  // namespace aq
