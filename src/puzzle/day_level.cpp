#include "puzzle/day_level.hpp"

#include <utility>
#include <vector>

#include "platform/base/random.hpp"
#include "puzzle/level_width.hpp"

namespace aq {

namespace {

// Keep the draws apart from the level seeds (the level numbers) and from each other.
constexpr uint64_t kOrderSalt = 0x6461796f72646572ULL;
constexpr uint64_t kScrambleSalt = 0x64617973637261ULL;

}  // namespace

int32_t DayLevelNumber(CivilDate date, int32_t maxLevels) {
    std::vector<int32_t> levels;
    for (int32_t n = 1; n <= maxLevels; ++n) {
        if (LevelWidth(n) == kDayLevelWidth) {
            levels.push_back(n);
        }
    }
    if (levels.empty()) {
        return 0;
    }
    const auto count = static_cast<int64_t>(levels.size());
    const int64_t days = DaysSinceEpoch(date);
    // Floor division, so the days before the epoch run the same way.
    int64_t run = days / count;
    int64_t place = days % count;
    if (place < 0) {
        place += count;
        run -= 1;
    }
    Random order(kOrderSalt ^ static_cast<uint64_t>(run));
    // Fisher-Yates, from the back; only as far as the place asked for is needed.
    for (int64_t i = count - 1; i >= place && i > 0; --i) {
        const auto j = order.Range(0, static_cast<int32_t>(i + 1));
        std::swap(levels[static_cast<std::size_t>(i)], levels[static_cast<std::size_t>(j)]);
    }
    return levels[static_cast<std::size_t>(place)];
}

uint64_t DayScrambleSeed(CivilDate date) {
    return kScrambleSalt ^ static_cast<uint64_t>(DaysSinceEpoch(date));
}

}  // namespace aq
