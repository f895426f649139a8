#pragma once
// Tells the scene when the screen's size or safe area changes (the desktop window and the
// browser resize), checked once a frame, so what was built for the old size can be rebuilt.

#include "platform/base/hook.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/screen.hpp"

namespace aq {

class ScreenResizeWatch : public Component {
  public:
    // Invoked in the first frame that sees a new size, never for the size at Start.
    Hook<> onResize;

  protected:
    void Start() override;
    void Update(float dt) override;

  private:
    int width_ = 0;
    int height_ = 0;
    PixelRect safeArea_;
};

}  // namespace aq
