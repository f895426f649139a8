#pragma once
// What the backend's caches of pixels (pictures, their copies, texts) may keep. An entry is
// "drawn" while the last frame drawn asked for it; one not drawn for kUnusedSeconds of engine
// time is freed, and while a cache holds more bytes than its budget, the entries drawn longest
// ago (never those of the last frame) go first, with a log line. Time is the engine's clock,
// never a count of frames: frames are drawn only on change, so a cache names the moment its
// next entry falls due (NextTrimAt) and the loop wakes for it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace aq {

// How a cache entry was last used, and its size.
struct CacheUse {
    double lastTime = 0.0;
    uint64_t lastDraw = 0;
    std::size_t bytes = 0;
};

class CacheBudget {
  public:
    static constexpr double kUnusedSeconds = 3.0;

    explicit CacheBudget(std::string name) : name_(std::move(name)) {}

    // A frame is drawn at engine time `now`: what it asks for counts as drawn.
    void BeginDraw(double now) {
        ++draw_;
        now_ = now;
        drawn_ = true;
    }
    CacheUse Use(std::size_t bytes) {
        total_ += bytes;
        ++made_;
        return {now_, draw_, bytes};
    }
    void Touch(CacheUse& use) const {
        use.lastTime = now_;
        use.lastDraw = draw_;
    }
    void Forget(const CacheUse& use) {
        total_ -= std::min(total_, use.bytes);
        freed_ += use.bytes;
    }
    // The caller frees one entry to make room: counted and logged as the budget's eviction.
    void Evict(const CacheUse& use) {
        Forget(use);
        NoteEviction(1, use.bytes);
    }
    // Bytes freed since the last call.
    std::size_t TakeFreed() { return std::exchange(freed_, 0); }
    void Reset() { total_ = 0; }
    void SetBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }
    std::size_t bytes() const { return total_; }
    // Entries taken in since the cache began (one is made each time this moves).
    uint64_t made() const { return made_; }
    // The number of the frame drawn last.
    uint64_t draw() const { return draw_; }
    // The engine time of the frame drawn last.
    double now() const { return now_; }
    // When Trim next has something to free (infinity when nothing waits to age).
    double NextTrimAt() const { return nextTrim_; }

    // Frees, through `free(iterator)` which answers the next iterator, the entries of `map`
    // (values with a `use` member) not drawn for kUnusedSeconds by `now`, and, while over
    // budget, those drawn longest ago. What the last frame drew stays, and so, `midFrame`
    // (a new entry came while a frame is drawn), does what the frame before drew.
    template <class Map, class Free>
    void Trim(Map& map, double now, Free free, bool midFrame = false) {
        if (midFrame) {
            if (total_ > budget_) {
                TrimToBudget(map, free, draw_ > 0 ? draw_ - 1 : 0);
            }
            return;
        }
        if (!drawn_ && now < nextTrim_ && total_ <= budget_) {
            return;
        }
        drawn_ = false;
        nextTrim_ = std::numeric_limits<double>::infinity();
        for (auto it = map.begin(); it != map.end();) {
            const CacheUse& u = it->second.use;
            if (u.lastDraw != draw_ && now - u.lastTime >= kUnusedSeconds) {
                Forget(u);
                it = free(it);
            } else {
                ++it;
            }
        }
        if (total_ > budget_) {
            TrimToBudget(map, free, draw_);
        }
        for (const auto& [key, entry] : map) {
            if (entry.use.lastDraw != draw_) {
                nextTrim_ = std::min(nextTrim_, entry.use.lastTime + kUnusedSeconds);
            }
        }
    }

  private:
    // Frees the entries drawn longest ago, none drawn since draw `kept`, until within budget.
    template <class Map, class Free>
    void TrimToBudget(Map& map, Free free, uint64_t kept) {
        std::vector<std::pair<double, typename Map::key_type>> old;
        for (const auto& [key, entry] : map) {
            if (entry.use.lastDraw < kept) {
                old.emplace_back(entry.use.lastTime, key);
            }
        }
        std::sort(old.begin(), old.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::size_t before = total_;
        std::size_t freed = 0;
        for (const auto& [time, key] : old) {
            if (total_ <= budget_) {
                break;
            }
            const auto it = map.find(key);
            Forget(it->second.use);
            free(it);
            ++freed;
        }
        if (freed > 0) {
            NoteEviction(freed, before - total_);
        }
    }
    // Logs what the budget freed, in one line a second at most.
    void NoteEviction(std::size_t entries, std::size_t bytes);

    std::string name_;
    std::size_t total_ = 0;
    std::size_t freed_ = 0;
    std::size_t evictedEntries_ = 0;  // not logged yet
    std::size_t evictedBytes_ = 0;
    double loggedAt_ = -1e300;
    std::size_t budget_ = std::numeric_limits<std::size_t>::max();
    uint64_t draw_ = 0;
    uint64_t made_ = 0;
    double now_ = 0.0;
    bool drawn_ = false;  // a frame was drawn since the last Trim
    double nextTrim_ = std::numeric_limits<double>::infinity();
};

// The bytes of a texture's pixels and of a surface's (as if unencoded).
std::size_t PixelBytes(int width, int height);

// "12.3 MB".
std::string Megabytes(std::size_t bytes);

}  // namespace aq
