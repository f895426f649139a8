#pragma once
// The base of interface pictures and labels: a colour, and whether it catches the pointer.
// A graphic that catches the pointer without a usable control on it or above it blocks the
// tap (a panel over the field).

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class DrawBuilder;
class RectTransform;

class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    virtual void Emit(DrawBuilder& out) const = 0;

  protected:
    // The colour as drawn: dimmed while a control on the same object is not interactable.
    Color DrawnColor() const;
};

}  // namespace aq
