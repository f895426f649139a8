#pragma once
// Triangles with texture coordinates, in the local space of the object that shows them.

#include <string>
#include <vector>

#include "platform/base/math.hpp"

namespace aq {

class Mesh {
  public:
    std::string name;
    std::vector<Vector3> vertices;
    // Three vertex indices per triangle.
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::vector<Vector3> normals;

    // One normal per vertex: the normalised sum of the normals of the triangles using it.
    // Triangles with an index out of range are skipped.
    void RecalculateNormals();
    // Whether every triangle index names a vertex and uv matches the vertices (or is empty).
    bool IsValid() const;
};

}  // namespace aq
