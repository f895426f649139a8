#include "screens/slider_controller.hpp"

#include "platform/ui/slider.hpp"

namespace aq {

void SliderController::SlideUp() {
    if (slider && slider->value() < slider->maxValue()) {
        slider->SetValue(slider->value() + 1.0f);
    }
}

void SliderController::SlideDown() {
    if (slider && slider->value() > slider->minValue()) {
        slider->SetValue(slider->value() - 1.0f);
    }
}

}  // namespace aq
