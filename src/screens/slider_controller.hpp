#pragma once
// Step buttons beside a slider: one step up or down through the slider's own setter, so its
// range limits and change handlers apply.

#include "platform/engine/component.hpp"

namespace aq {

class Slider;

class SliderController : public Component {
  public:
    Slider* slider = nullptr;

    void SlideUp();
    void SlideDown();
};

}  // namespace aq
