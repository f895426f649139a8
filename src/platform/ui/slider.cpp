#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"

namespace aq {

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) {
        return 0.0f;
    }
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

float Slider::Constrain(float v) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    if (std::isnan(v)) {
        v = lo;
    }
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) {
        v = std::round(v);
    }
    return v;
}

void Slider::Set(float v, bool notify) {
    const float c = Constrain(v);
    if (c == value_) {
        return;
    }
    value_ = c;
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* r = rectTransform();
    if (!r || !IsUsable()) {
        return;
    }
    const Rect rect = r->rect();
    if (rect.width <= 0.0f) {
        return;
    }
    const Vector3 local = transform()->InverseTransformPoint({screen.x, screen.y, 0.0f});
    SetNormalizedValue((local.x - rect.x) / rect.width);
}

void Slider::OnPointerDown(Vector2 screen) {
    SetFromPointer(screen);
}

void Slider::OnDrag(Vector2 screen) {
    SetFromPointer(screen);
}

}  // namespace aq
