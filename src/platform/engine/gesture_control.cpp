#include "platform/engine/gesture_control.hpp"

#include "platform/engine/camera.hpp"
#include "platform/engine/game_object.hpp"

namespace aq {

Camera* GestureControl::UsableCamera() const {
    if (!isActiveAndEnabled()) {
        return nullptr;
    }
    Camera* camera = gameObject()->GetComponent<Camera>();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

bool GestureControl::Covers(Vector2 screen) const {
    const Camera* camera = UsableCamera();
    if (!camera) {
        return false;
    }
    const PixelRect r = camera->pixelRect();
    return screen.x >= r.x && screen.x <= r.x + r.width && screen.y >= r.y &&
           screen.y <= r.y + r.height;
}

}  // namespace aq
