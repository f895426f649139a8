#pragma once
// An on/off switch: a click flips isOn and invokes onValueChanged with the new state. The
// optional `graphic` (the check mark) is shown exactly while the toggle is on.

#include "platform/base/hook.hpp"
#include "platform/engine/selectable.hpp"

namespace aq {

class Graphic;

class Toggle : public Selectable {
  public:
    Hook<bool> onValueChanged;
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    // Invokes onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerUp(Vector2 screen, bool releasedOver) override;

  private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace aq
