#pragma once
// A horizontal slider, minimum at the left edge of its rectangle: pressing or dragging sets
// the value from the pointer's position. The value always lies in [minValue, maxValue] and is
// rounded to a whole number when wholeNumbers is set; onValueChanged is invoked on every change
// of the value, whether by the pointer, by SetValue or by a new range.

#include "platform/base/hook.hpp"
#include "platform/engine/selectable.hpp"

namespace aq {

class Slider : public Selectable {
  public:
    Hook<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    // 0 at the minimum, 1 at the maximum (0 for an empty range).
    float normalizedValue() const;

    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float n);

    void OnPointerDown(Vector2 screen) override;
    void OnDrag(Vector2 screen) override;

  private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace aq
