#pragma once
// Sits on a camera and fills its whole view with one textured rectangle just in front of the
// far clipping plane, behind everything else that camera draws. The texture coordinates are
// scaled from the safe area so the texture repeats at a fixed pixel size; the material is
// drawn at random from `material`. At most one rectangle exists at a time, across instances:
// every build first destroys the previous one.
//
// Errors (no camera on the object, no material) are written to the log and the build stops
// there; the game goes on without a new rectangle.

#include <memory>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/draw/material.hpp"

namespace aq {

class Camera;
class GameObject;
class Mesh;

class BackgroundPlane : public Component {
  public:
    enum class LayerType { Tiled = 0, Original = 1 };

    static constexpr const char* kNoCameraError =
        "BackgroundPlane must be attached to a Camera object.";
    static constexpr const char* kNoMaterialError = "BackgroundPlane has no material to show.";

    LayerType layerType = LayerType::Tiled;
    std::vector<Material> material;

    // Replaces the rectangle: destroys the previous one, then builds a new one with a material
    // picked afresh. Runs when the object first becomes active; scene data may call it again.
    void CreateBackground();

    // The texture scale factors (F_u, F_v) for a layer type, a safe area and the screen
    // width, all in pixels. Texture coordinates run from 0 to F / 3.
    static Vector2 TextureScale(LayerType type, float safeWidth, float safeHeight,
                                float screenWidth);

    // The instance that built last, and the object that shows the current rectangle (null
    // when there is none).
    static BackgroundPlane* current() { return _this; }
    static GameObject* currentPlane() { return backgroundPlane; }
    const std::shared_ptr<Mesh>& mesh() const { return thisMesh; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    class PlaneGuard;

    static inline BackgroundPlane* _this = nullptr;
    std::shared_ptr<Mesh> thisMesh;
    Camera* thisCam = nullptr;
    static inline GameObject* backgroundPlane = nullptr;
};

}  // namespace aq
