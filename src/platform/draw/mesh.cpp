#include "platform/draw/mesh.hpp"

namespace aq {

namespace {
Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
}  // namespace

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    const int n = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            continue;
        }
        const Vector3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        for (int v : {a, b, c}) {
            normals[v] = normals[v] + face;
        }
    }
    for (Vector3& v : normals) {
        const float len = v.Magnitude();
        v = len > 0.0f ? v / len : Vector3{};
    }
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0 || (!uv.empty() && uv.size() != vertices.size())) {
        return false;
    }
    for (int i : triangles) {
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            return false;
        }
    }
    return true;
}

}  // namespace aq
