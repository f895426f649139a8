#pragma once
// Draws one picture on a rectangle of `size` world units around the sprite's pivot, under the
// object's transform.

#include <array>
#include <utility>

#include "platform/base/math.hpp"
#include "platform/engine/renderer.hpp"
#include "platform/draw/sprite.hpp"

namespace aq {

class SpriteRenderer : public Renderer {
  public:
    Sprite sprite;
    // The drawn size in local units; SetSprite resets it to the sprite's natural size.
    Vector2 size{1.0f, 1.0f};
    Color color;
    bool flipX = false;
    bool flipY = false;

    void SetSprite(Sprite s) {
        size = s.size;
        sprite = std::move(s);
    }

    // The drawn rectangle's corners in world space: bottom-left, bottom-right, top-right,
    // top-left of the unrotated picture.
    std::array<Vector3, 4> WorldCorners() const;
    // The axis-aligned world box of the drawn rectangle under rotation and scale; with no
    // picture, a box of size zero at the object's position.
    Bounds bounds() const;

    void Emit(DrawBuilder& out, const Camera& camera) const override;
};

}  // namespace aq
