#include "scenery/background_plane.hpp"

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/draw/mesh.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace aq {

// Rides on the rectangle's object and forgets it when that object goes, whoever destroys it
// (a rebuild, the camera's removal, the scene being torn down), so the class-wide pointer
// never outlives what it names.
class BackgroundPlane::PlaneGuard : public Component {
  protected:
    void OnDestroy() override {
        if (BackgroundPlane::backgroundPlane == gameObject()) {
            BackgroundPlane::backgroundPlane = nullptr;
        }
    }
};

void BackgroundPlane::Start() {
    CreateBackground();
}

void BackgroundPlane::OnDestroy() {
    if (_this == this) {
        _this = nullptr;
    }
}

Vector2 BackgroundPlane::TextureScale(LayerType type, float safeWidth, float safeHeight,
                                      float screenWidth) {
    switch (type) {
        case LayerType::Tiled:
            if (screenWidth <= 0.0f) {
                return {};
            }
            // Both over the screen width, the height twice over.
            return {safeWidth / screenWidth, (safeHeight / screenWidth) * 2.0f};
        case LayerType::Original:
            return {safeWidth / 900.0f, safeHeight / 900.0f};
    }
    return {};
}

void BackgroundPlane::CreateBackground() {
    if (backgroundPlane) {
        GameObject* old = backgroundPlane;
        backgroundPlane = nullptr;
        old->engine().Destroy(old);
    }

    const Screen& screen = Screen::Instance();
    const PixelRect safe = screen.safeArea();
    const Vector2 f =
        TextureScale(layerType, safe.width, safe.height, static_cast<float>(screen.width()));

    _this = this;

    thisCam = GetComponent<Camera>();
    if (!thisCam) {
        Log(kNoCameraError);
        return;
    }

    const float d = thisCam->farClipPlane - 0.1f;
    // A phone-shaped stage in a wide window: the plane reaches across the window's margins
    // too, its tiles the same size, so the sides show the backdrop rather than bare window.
    const float across =
        screen.stage().width > 0.0f
            ? std::max(1.0f, static_cast<float>(screen.window().width) / screen.stage().width)
            : 1.0f;
    const float left = 0.5f - 0.5f * across;
    const float right = 0.5f + 0.5f * across;
    const std::vector<Vector3> corners = {
        thisCam->ViewportToWorldPoint({left, 1.0f, d}),
        thisCam->ViewportToWorldPoint({right, 1.0f, d}),
        thisCam->ViewportToWorldPoint({left, 0.0f, d}),
        thisCam->ViewportToWorldPoint({right, 0.0f, d}),
    };

    if (material.empty()) {
        Log(kNoMaterialError);
        return;
    }
    Random random = Random::FromClock();
    const std::size_t c =
        static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(material.size())));

    thisMesh = std::make_shared<Mesh>();
    thisMesh->name = "Background mesh";
    thisMesh->vertices = corners;
    thisMesh->triangles = {0, 1, 2, 2, 1, 3};
    const float u = f.x * across / 3.0f;
    thisMesh->uv = {{0.0f, f.y / 3.0f}, {u, f.y / 3.0f}, {0.0f, 0.0f}, {u, 0.0f}};
    thisMesh->RecalculateNormals();

    // At the world origin, unturned, then under the camera with its world placement kept: the
    // world-space corners cover the view now and follow the camera from here on.
    GameObject* plane = engine().CreateObject("_backgroundPlane");
    plane->SetLayer(gameObject()->layer());
    plane->transform()->SetParent(transform(), true);
    backgroundPlane = plane;
    plane->AddComponent<PlaneGuard>();

    plane->AddComponent<MeshFilter>()->mesh = thisMesh;
    auto* drawer = plane->AddComponent<MeshRenderer>();
    drawer->pastScreen = true;
    drawer->material = material[c];
    drawer->material.mainTexture = material[c].mainTexture;
}

}  // namespace aq
