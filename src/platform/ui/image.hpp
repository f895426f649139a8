#pragma once
// An interface picture filling its rectangle; with no sprite, a plain rectangle of its colour.

#include "platform/engine/graphic.hpp"
#include "platform/draw/sprite.hpp"

namespace aq {

class Image : public Graphic {
  public:
    Sprite sprite;

    void Emit(DrawBuilder& out) const override;
};

}  // namespace aq
