#pragma once
// Holds the mesh that a MeshRenderer on the same object draws.

#include <memory>

#include "platform/engine/component.hpp"
#include "platform/draw/mesh.hpp"

namespace aq {

class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace aq
