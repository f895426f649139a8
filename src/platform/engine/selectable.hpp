#pragma once
// The base of interface controls (Button, Toggle, Slider). A control takes the pointer only
// while it is usable: interactable, enabled, and on an object active in hierarchy. An unusable
// control swallows nothing: the tap goes on to whatever lies below it.

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class RectTransform;

class Selectable : public Component {
  public:
    bool interactable = true;

    bool IsUsable() const { return interactable && isActiveAndEnabled(); }
    RectTransform* rectTransform() const;

    // Pointer phases in screen pixels, delivered by the engine while the control is usable.
    // `releasedOver`: the release happened over this same control (a click).
    virtual void OnPointerDown(Vector2 /*screen*/) {}
    virtual void OnDrag(Vector2 /*screen*/) {}
    virtual void OnPointerUp(Vector2 /*screen*/, bool /*releasedOver*/) {}
};

}  // namespace aq
