#pragma once
// The root of an interface: a rectangle over the whole screen whose local scale is the scale
// factor, so that one interface unit is `scaleFactor` screen pixels and interface world
// coordinates are screen pixels. Interfaces draw over every camera, canvases in sorting order.
// The canvas object needs a RectTransform (Canvas adds one when it has none).

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

// The one interface scale rule: the interface is laid out on a reference screen of
// `reference` units and shown as large as fits, so its units follow the width on phones and
// the height on windows wider than the reference's shape. A reference height of 0 follows the
// width alone. 1 for a screen or reference without a size.
float CanvasScaleFor(int screenWidth, int screenHeight, Vector2 reference);

// Anchors and pivots `rect` at its parent's bottom-left corner and lays it over the screen's
// safe area, in units of `pixelsPerUnit` screen pixels; the parent must start at the screen's
// corner. Changes only what differs, so calling it every frame costs no layout pass.
void FitToSafeArea(RectTransform& rect, float pixelsPerUnit);

class RectTransform;

class Canvas : public Component {
  public:
    float scaleFactor = 1.0f;
    int sortingOrder = 0;
    // With a size, scaleFactor follows the screen by CanvasScaleFor at every Refresh, so a
    // resized window rescales the interface before anything reads it; without, it is fixed.
    Vector2 referenceResolution;

    RectTransform* rectTransform() const;
    // Fits the canvas rectangle to the screen and scale; the engine calls it every frame,
    // first thing in a frame.
    void Refresh();

  protected:
    void Awake() override;
};

}  // namespace aq
