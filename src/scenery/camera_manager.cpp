#include "scenery/camera_manager.hpp"

#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"
#include "scenery/background.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/world_scale.hpp"

namespace aq {

void CameraManager::Awake() {
    if (!thisTransform) {
        thisTransform = transform();
    }
}

void CameraManager::Start() {
    PlaceCamera();
}

bool CameraManager::PlaceCamera() {
    if (!externalWorld || !thisTransform || !externalWorld->Build() || !externalWorld->background) {
        return false;
    }
    const float top = externalWorld->background->GetBounds().max().y;
    const float h = Screen::Instance().safeArea().height;
    const float z = thisTransform->position().z;
    thisTransform->SetPosition({0.0f, top - h / (2.0f * WorldPixelsPerUnit()), z});
    return true;
}

}  // namespace aq
