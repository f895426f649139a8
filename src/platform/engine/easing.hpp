#pragma once
// Easing curves for tweens: each maps the elapsed fraction s in [0, 1] to progress, with
// 0 -> 0 and 1 -> 1. Names follow the tweening vocabulary of scene data ("easeInSine", ...).

#include <optional>
#include <string_view>

namespace aq {

enum class EaseType {
    linear,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
};

// Progress at elapsed fraction s (clamped to [0, 1]). easeInSine is 1 - cos(s * pi / 2).
float Ease(EaseType type, float s);

// The curve of a scene-data name such as "easeInSine"; nullopt for an unknown name.
std::optional<EaseType> EaseTypeFromName(std::string_view name);

}  // namespace aq
