#pragma once
// Tells the scene when an object is shown or hidden, so the wiring can follow a screen
// (the banner leaves while level selection is shown) without that screen knowing about it.

#include "platform/base/hook.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class ShownHooks : public Component {
  public:
    Hook<> onShown;
    Hook<> onHidden;

  protected:
    void OnEnable() override { onShown.Invoke(); }
    void OnDisable() override { onHidden.Invoke(); }
};

}  // namespace aq
