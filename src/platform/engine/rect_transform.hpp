#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle:
//   - anchors (0..1 of the parent rectangle) pin the rectangle's reference point or edges,
//   - the pivot (0..1 of this rectangle) is the point at the object's origin,
//   - the anchored position is the pivot's offset from the anchor reference point,
//   - sizeDelta is the size beyond what the anchors span (the size itself when the anchors
//     meet at one point).
// The object's Transform stays the one truth for placement: setting the local position moves
// the anchored position with it, and a layout pass (every frame, and after any change here)
// puts the local position back where the anchored position says when the parent is resized.
// Units are interface units; under a Canvas they are screen pixels divided by its scale.

#include <array>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

// A rectangle relative to some origin: its bottom-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Sets sizeDelta so that the rectangle has this size under the current anchors.
    void SetSize(Vector2 size);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // World corners: bottom-left, bottom-right, top-right, top-left. Under a canvas, world
    // units are screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Whether a world point (screen pixel under a canvas) lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 point) const;

    // Re-places this rectangle and its descendants from their anchored positions.
    void ApplyLayout();

  private:
    friend class Transform;
    friend class Engine;

    RectTransform* parentRect() const;
    // The rectangle within a parent's rectangle of this size (zero for none).
    Rect RectWithin(Vector2 parentSize) const;
    Vector2 AnchorReference() const;
    // The anchor point in the parent's rectangle (none at the root).
    Vector2 AnchorReferenceIn(const Rect* parent) const;
    void SyncFromLocalPosition();
    void PlaceFromAnchoredPosition();
    void PlaceWithin(const Rect* parent);
    // ApplyLayout with the parent's rectangle known, so that each rectangle of the tree is
    // worked out once rather than once per descendant.
    void LayOutWithin(const Rect* parent);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_;
    bool placing_ = false;
};

}  // namespace aq
