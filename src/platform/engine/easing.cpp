#include "platform/engine/easing.hpp"

#include <tweeny/easing.h>
#include <array>
#include <cmath>
#include <utility>

namespace aq {

namespace {

constexpr double kPi = 3.14159265358979323846;

template <typename E>
float Run(float s) {
    return E::template run<float>(s, 0.0f, 1.0f);
}

constexpr std::array<std::pair<std::string_view, EaseType>, 31> kNames{{
    {"linear", EaseType::linear},
    {"easeInSine", EaseType::easeInSine},
    {"easeOutSine", EaseType::easeOutSine},
    {"easeInOutSine", EaseType::easeInOutSine},
    {"easeInQuad", EaseType::easeInQuad},
    {"easeOutQuad", EaseType::easeOutQuad},
    {"easeInOutQuad", EaseType::easeInOutQuad},
    {"easeInCubic", EaseType::easeInCubic},
    {"easeOutCubic", EaseType::easeOutCubic},
    {"easeInOutCubic", EaseType::easeInOutCubic},
    {"easeInQuart", EaseType::easeInQuart},
    {"easeOutQuart", EaseType::easeOutQuart},
    {"easeInOutQuart", EaseType::easeInOutQuart},
    {"easeInQuint", EaseType::easeInQuint},
    {"easeOutQuint", EaseType::easeOutQuint},
    {"easeInOutQuint", EaseType::easeInOutQuint},
    {"easeInExpo", EaseType::easeInExpo},
    {"easeOutExpo", EaseType::easeOutExpo},
    {"easeInOutExpo", EaseType::easeInOutExpo},
    {"easeInCirc", EaseType::easeInCirc},
    {"easeOutCirc", EaseType::easeOutCirc},
    {"easeInOutCirc", EaseType::easeInOutCirc},
    {"easeInBack", EaseType::easeInBack},
    {"easeOutBack", EaseType::easeOutBack},
    {"easeInOutBack", EaseType::easeInOutBack},
    {"easeInBounce", EaseType::easeInBounce},
    {"easeOutBounce", EaseType::easeOutBounce},
    {"easeInOutBounce", EaseType::easeInOutBounce},
    {"easeInElastic", EaseType::easeInElastic},
    {"easeOutElastic", EaseType::easeOutElastic},
    {"easeInOutElastic", EaseType::easeInOutElastic},
}};

}  // namespace

float Ease(EaseType type, float s) {
    if (!(s > 0.0f)) {
        return 0.0f;
    }
    if (s >= 1.0f) {
        return 1.0f;
    }
    using E = tweeny::easing;
    switch (type) {
        case EaseType::linear:
            return s;
        case EaseType::easeInSine:
            // Written out rather than taken from the library: the vehicle's timing relies on
            // this exact curve.
            return static_cast<float>(1.0 - std::cos(static_cast<double>(s) * kPi / 2.0));
        case EaseType::easeOutSine:
            return Run<E::sinusoidalOutEasing>(s);
        case EaseType::easeInOutSine:
            return Run<E::sinusoidalInOutEasing>(s);
        case EaseType::easeInQuad:
            return Run<E::quadraticInEasing>(s);
        case EaseType::easeOutQuad:
            return Run<E::quadraticOutEasing>(s);
        case EaseType::easeInOutQuad:
            return Run<E::quadraticInOutEasing>(s);
        case EaseType::easeInCubic:
            return Run<E::cubicInEasing>(s);
        case EaseType::easeOutCubic:
            return Run<E::cubicOutEasing>(s);
        case EaseType::easeInOutCubic:
            return Run<E::cubicInOutEasing>(s);
        case EaseType::easeInQuart:
            return Run<E::quarticInEasing>(s);
        case EaseType::easeOutQuart:
            return Run<E::quarticOutEasing>(s);
        case EaseType::easeInOutQuart:
            return Run<E::quarticInOutEasing>(s);
        case EaseType::easeInQuint:
            return Run<E::quinticInEasing>(s);
        case EaseType::easeOutQuint:
            return Run<E::quinticOutEasing>(s);
        case EaseType::easeInOutQuint:
            return Run<E::quinticInOutEasing>(s);
        case EaseType::easeInExpo:
            return Run<E::exponentialInEasing>(s);
        case EaseType::easeOutExpo:
            return Run<E::exponentialOutEasing>(s);
        case EaseType::easeInOutExpo:
            return Run<E::exponentialInOutEasing>(s);
        case EaseType::easeInCirc:
            return Run<E::circularInEasing>(s);
        case EaseType::easeOutCirc:
            return Run<E::circularOutEasing>(s);
        case EaseType::easeInOutCirc:
            return Run<E::circularInOutEasing>(s);
        case EaseType::easeInBack:
            return Run<E::backInEasing>(s);
        case EaseType::easeOutBack:
            return Run<E::backOutEasing>(s);
        case EaseType::easeInOutBack:
            return Run<E::backInOutEasing>(s);
        case EaseType::easeInBounce:
            return Run<E::bounceInEasing>(s);
        case EaseType::easeOutBounce:
            return Run<E::bounceOutEasing>(s);
        case EaseType::easeInOutBounce:
            return Run<E::bounceInOutEasing>(s);
        case EaseType::easeInElastic:
            return Run<E::elasticInEasing>(s);
        case EaseType::easeOutElastic:
            return Run<E::elasticOutEasing>(s);
        case EaseType::easeInOutElastic:
            return Run<E::elasticInOutEasing>(s);
    }
    return s;
}

std::optional<EaseType> EaseTypeFromName(std::string_view name) {
    for (const auto& [n, t] : kNames) {
        if (n == name) {
            return t;
        }
    }
    return std::nullopt;
}

}  // namespace aq
