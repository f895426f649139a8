#pragma once
// The base of every component that a camera draws (sprites, particle effects, meshes). The
// engine collects renderers whose object's layer the camera draws, orders them by sorting
// order, then from far to near, then by creation, and asks each for its draw commands.

#include "platform/engine/component.hpp"

namespace aq {

class Camera;
class DrawBuilder;

class Renderer : public Component {
  public:
    int sortingOrder = 0;
    // Drawn past the screen's edges into the window's margins beside a stage (a backdrop that
    // fills the window); what other renderers draw is cut at the screen's edges.
    bool pastScreen = false;

    // Drawn: enabled, on an object active in hierarchy.
    bool visible() const { return isActiveAndEnabled(); }

    // Appends this renderer's commands, projected through `camera`.
    virtual void Emit(DrawBuilder& out, const Camera& camera) const = 0;
};

}  // namespace aq
