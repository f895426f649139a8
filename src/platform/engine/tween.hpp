#pragma once
// Tweens: moves and turns of an object over time, with a delay, an easing curve and a
// completion callback. Options are passed by name, as scene data and the tweening vocabulary
// name them:
//
//   Tween::MoveTo(vehicle, {.x = end.x, .delay = 5, .time = 7, .lookahead = 1.0f,
//                           .easetype = EaseType::easeInSine,
//                           .oncomplete = [this] { OnCompleteMove(); }});
//   Tween::RotateTo(tile, {.z = -90, .time = 0.1f});
//
// A tween reads its start value when its delay is over and starts counting in the frame after
// the one it was started in; on its last frame it sets the exact end value, ends, then calls
// `oncomplete`. A tween whose object is destroyed or cancelled ends silently, without the
// callback.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/base/math.hpp"
#include "platform/engine/easing.hpp"

namespace aq {

class GameObject;

using TweenHandle = uint64_t;

struct TweenArgs {
    // MoveTo: the target position (all axes), or single axes; a single axis given beside
    // `position` overrides that axis. RotateTo: `z` is the target angle about the view axis
    // in degrees, reached the shorter way round.
    std::optional<Vector3> position{};
    std::optional<float> x{};
    std::optional<float> y{};
    std::optional<float> z{};
    // Local (relative to the parent) rather than world coordinates.
    bool islocal = false;
    float delay = 0.0f;
    float time = 1.0f;
    // How far ahead a path-orienting tween looks; kept for scene data, no tween here orients.
    float lookahead = 0.0f;
    EaseType easetype = EaseType::linear;
    std::function<void()> oncomplete{};
};

class Tween {
  public:
    static TweenHandle MoveTo(GameObject* target, TweenArgs args);
    static TweenHandle RotateTo(GameObject* target, TweenArgs args);
    // Cancels every tween of the object (not of its children).
    static void Stop(GameObject* target);
    static void Stop(GameObject* target, TweenHandle handle);
    static bool IsRunning(GameObject* target, TweenHandle handle);
    static std::size_t Count(GameObject* target);
};

}  // namespace aq
