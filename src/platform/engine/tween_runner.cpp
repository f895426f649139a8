#include "platform/engine/tween_runner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/safe_call.hpp"

namespace aq {

namespace {
constexpr double kTimeTolerance = 1e-6;

// The turn from `from` to `to` degrees the shorter way round, in (-180, 180]; an exact
// half-turn goes clockwise (negative) when `to` is below `from`, as a tap does.
float ShorterTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    if (d == 180.0f && to < from) {
        d = -180.0f;
    }
    return d;
}
}  // namespace

TweenHandle TweenRunner::Start(Kind kind, GameObject* target, TweenArgs args) {
    if (!target || target->destroyed()) {
        return 0;
    }
    Entry e;
    e.handle = next_++;
    e.kind = kind;
    e.target = target;
    e.args = std::move(args);
    entries_.push_back(std::move(e));
    return entries_.back().handle;
}

void TweenRunner::Begin(Entry& e) {
    Transform* t = e.target->transform();
    e.begun = true;
    if (e.kind == Kind::Move) {
        e.from = e.args.islocal ? t->localPosition() : t->position();
        e.to = e.args.position.value_or(e.from);
        if (e.args.x) {
            e.to.x = *e.args.x;
        }
        if (e.args.y) {
            e.to.y = *e.args.y;
        }
        if (e.args.z) {
            e.to.z = *e.args.z;
        }
    } else {
        const float current = e.args.islocal ? t->localRotation().z : t->rotation().z;
        e.from = {0.0f, 0.0f, current};
        const float target = e.args.z.value_or(current);
        e.to = {0.0f, 0.0f, current + ShorterTurn(current, target)};
    }
}

void TweenRunner::Apply(Entry& e, float progress) {
    Transform* t = e.target->transform();
    if (e.kind == Kind::Move) {
        const Vector3 v = progress >= 1.0f ? e.to : e.from + (e.to - e.from) * progress;
        if (e.args.islocal) {
            t->SetLocalPosition(v);
        } else {
            t->SetPosition(v);
        }
        return;
    }
    // The last frame lands on the asked angle itself, not an equivalent one, so that a tile
    // turned to -360 reads -360.
    const float angle =
        progress >= 1.0f ? e.args.z.value_or(e.to.z) : e.from.z + (e.to.z - e.from.z) * progress;
    if (e.args.islocal) {
        t->SetLocalRotation({angle, t->localRotation().yHalfTurn});
    } else {
        t->SetRotation({angle, t->rotation().yHalfTurn});
    }
}

std::size_t TweenRunner::Step(float dt) {
    ++stepping_;
    std::size_t ended = 0;
    // A tween started earlier in this frame (by a tap, a key, an Update or a routine) takes
    // this frame's time, so a turn shows in the frame that handled its tap: the tap came
    // during the time the frame covers. One started by a callback below waits for the next.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.done) {
            continue;
        }
        if (e.target->destroyed()) {
            e.done = true;
            continue;
        }
        e.elapsed += static_cast<double>(dt);
        if (e.elapsed + kTimeTolerance < static_cast<double>(e.args.delay)) {
            continue;
        }
        if (!e.begun) {
            Begin(e);
        }
        const double run = e.elapsed - static_cast<double>(e.args.delay);
        const bool finished = run + kTimeTolerance >= static_cast<double>(e.args.time);
        const float s = finished ? 1.0f : static_cast<float>(run / e.args.time);
        Apply(e, finished ? 1.0f : Ease(e.args.easetype, s));
        if (finished) {
            e.done = true;
            ++ended;
            // The callback may start tweens (which grows the vector), so `e` is not used after.
            auto callback = std::move(e.args.oncomplete);
            if (callback) {
                SafeCall("Tween completion", e.target, callback);
            }
        }
    }
    --stepping_;
    std::erase_if(entries_, [](const Entry& x) { return x.done; });
    return ended;
}

double TweenRunner::SecondsUntilMoving() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) {
        if (e.done) {
            continue;
        }
        if (e.begun) {
            return 0.0;
        }
        next = std::min(next, std::max(static_cast<double>(e.args.delay) - e.elapsed, 0.0));
    }
    return next;
}

void TweenRunner::Idle(double seconds) {
    for (Entry& e : entries_) {
        if (!e.done && !e.begun) {
            e.elapsed = std::max(e.elapsed,
                                 std::min(e.elapsed + seconds, static_cast<double>(e.args.delay)));
        }
    }
}

void TweenRunner::Cancel(const GameObject* target) {
    for (auto& e : entries_) {
        if (e.target == target) {
            e.done = true;
        }
    }
    if (stepping_ == 0) {
        std::erase_if(entries_, [](const Entry& x) { return x.done; });
    }
}

void TweenRunner::Cancel(TweenHandle handle) {
    for (auto& e : entries_) {
        if (e.handle == handle) {
            e.done = true;
        }
    }
    if (stepping_ == 0) {
        std::erase_if(entries_, [](const Entry& x) { return x.done; });
    }
}

bool TweenRunner::IsRunning(TweenHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [handle](const Entry& e) { return e.handle == handle && !e.done; });
}

std::size_t TweenRunner::CountOn(const GameObject* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [target](const Entry& e) { return e.target == target && !e.done; }));
}

std::size_t TweenRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void TweenRunner::Clear() {
    for (auto& e : entries_) {
        e.done = true;
    }
    if (stepping_ == 0) {
        entries_.clear();
    }
}

}  // namespace aq
