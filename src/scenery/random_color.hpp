#pragma once
// A table of random saturated colours, each clearly different from the one before it.

#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class RandomColor : public Component {
  public:
    static constexpr int kCount = 30;
    // Redraws allowed for one entry before the last draw is kept as it is.
    static constexpr int kMaxRedraws = 100;

    std::vector<Color> color = std::vector<Color>(kCount);

    // Fills entries 0 to 29 from the engine's generator (hue 0..1, saturation 1, value
    // 0.5..1); every entry after the first is redrawn until it lies more than 0.5 from the one
    // before it by ColourDistance.
    void Fill();

    // The weighted red-mean colour distance on components 0..1 (alpha ignored), with the
    // integer truncation and shift of its 0..255 form: 0 to about 2.83.
    static float ColourDistance(Color e1, Color e2);

  protected:
    void Start() override;
};

}  // namespace aq
