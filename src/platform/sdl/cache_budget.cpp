#include "platform/sdl/cache_budget.hpp"

#include <cmath>

#include "platform/base/log.hpp"

namespace aq {

std::size_t PixelBytes(int width, int height) {
    return static_cast<std::size_t>(std::max(width, 0)) *
           static_cast<std::size_t>(std::max(height, 0)) * 4u;
}

std::string Megabytes(std::size_t bytes) {
    return LogNumber(std::round(static_cast<double>(bytes) / (1024.0 * 1024.0) * 10.0) / 10.0) +
           " MB";
}

void CacheBudget::NoteEviction(std::size_t entries, std::size_t bytes) {
    evictedEntries_ += entries;
    evictedBytes_ += bytes;
    if (now_ - loggedAt_ < 1.0) {
        return;
    }
    Log(name_ + " over its budget of " + Megabytes(budget_) + ": freed " +
        std::to_string(evictedEntries_) + " not drawn lately (" + Megabytes(evictedBytes_) + ")");
    loggedAt_ = now_;
    evictedEntries_ = 0;
    evictedBytes_ = 0;
}

}  // namespace aq
