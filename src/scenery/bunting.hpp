#pragma once
// A string of hanging decorations over the road: a sagging wire of hinged segments held at
// both edges of the view, with pictures (lanterns, pennants, bulbs) hanging from it on hinges.
// Gravity sways it (each hanging body carries a Lamp, so the gravity follows the device's
// tilt); a tap on a hanging picture gives it a push. With a RandomColor on the same object the
// hanging pictures take the table's colours, one entry per picture in order.

#include <cstdint>
#include <vector>

#include "platform/engine/component.hpp"

namespace aq {

class Rigidbody2D;
class SpriteRenderer;

class Bunting : public Component {
  public:
    // The wire's segments, left to right, and the hanging bodies with their pictures.
    std::vector<Rigidbody2D*> segments;
    std::vector<Rigidbody2D*> hangers;
    std::vector<SpriteRenderer*> pictures;
    // Speed a tap gives a hanging body, world units per second.
    float nudgeSpeed = 1.5f;

    // Pushes hanger i sideways, to the right and the left by turns.
    void Nudge(std::size_t i);
    // Gives the pictures the colours of a RandomColor on the same object, one entry each in
    // order; nothing without one or before its table is filled.
    void ColourPictures();

  protected:
    void Start() override;

  private:
    uint32_t nudges_ = 0;
};

}  // namespace aq
