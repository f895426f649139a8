#pragma once
// The root of an interface: a rectangle over the whole screen whose local scale is the scale
// factor, so that one interface unit is `scaleFactor` screen pixels and interface world
// coordinates are screen pixels. Interfaces draw over every camera, canvases in sorting order.
// The canvas object needs a RectTransform (Canvas adds one when it has none).

#include "platform/component.hpp"

namespace aq {

class RectTransform;

class Canvas : public Component {
  public:
    float scaleFactor = 1.0f;
    int sortingOrder = 0;

    RectTransform* rectTransform() const;
    // Fits the canvas rectangle to the screen and scale; the engine calls it every frame.
    void Refresh();

  protected:
    void Awake() override;
};

}  // namespace aq
