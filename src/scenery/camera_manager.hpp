#pragma once
// Places the world camera so that the top edge of its view meets the top of the background.

#include "platform/engine/component.hpp"

namespace aq {

class ExternalWorldCreator;
class Transform;

class CameraManager : public Component {
  public:
    // The world camera's placement. Defaults to the object's own transform when left null.
    Transform* thisTransform = nullptr;
    ExternalWorldCreator* externalWorld = nullptr;

    // Builds the world first when it is not built yet (ExternalWorldCreator::Build), so the
    // placement never depends on which Start the engine runs first; then sets the camera to
    // (0, m - H / 200, z), m the top of the background's box, H the safe-area height in pixels.
    // Returns false, leaving the camera where it is, when there is no world to measure.
    bool PlaceCamera();

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace aq
