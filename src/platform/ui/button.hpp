#pragma once
// A push button: a press and a release over it invoke onClick.

#include "platform/base/hook.hpp"
#include "platform/engine/selectable.hpp"

namespace aq {

class Button : public Selectable {
  public:
    Hook<> onClick;

    void OnPointerUp(Vector2 screen, bool releasedOver) override;
};

}  // namespace aq
