#pragma once
// Draws the mesh of the MeshFilter on the same object with its own copy of a material.

#include "platform/draw/material.hpp"
#include "platform/engine/renderer.hpp"

namespace aq {

class MeshRenderer : public Renderer {
  public:
    Material material;

    void Emit(DrawBuilder& out, const Camera& camera) const override;
};

}  // namespace aq
