#include "platform/engine/camera.hpp"

#include "platform/engine/transform.hpp"

namespace aq {

PixelRect Camera::pixelRect() const {
    if (pixelRect_) {
        return *pixelRect_;
    }
    const Screen& s = Screen::Instance();
    return {0.0f, 0.0f, static_cast<float>(s.width()), static_cast<float>(s.height())};
}

float Camera::aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    const PixelRect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const PixelRect r = pixelRect();
    const float w = r.width != 0.0f ? r.width : 1.0f;
    const float h = r.height != 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const PixelRect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 eye = transform()->position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    return {eye.x + (viewport.x * 2.0f - 1.0f) * halfW, eye.y + (viewport.y * 2.0f - 1.0f) * halfH,
            eye.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = transform()->position();
    const float halfH = orthographicSize != 0.0f ? orthographicSize : 1.0f;
    const float a = aspect();
    const float halfW = halfH * (a != 0.0f ? a : 1.0f);
    return {((world.x - eye.x) / halfW + 1.0f) * 0.5f, ((world.y - eye.y) / halfH + 1.0f) * 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

float Camera::PixelsPerUnit() const {
    return orthographicSize > 0.0f ? pixelRect().height / (2.0f * orthographicSize) : 0.0f;
}

ScreenProjection Camera::projection() const {
    const PixelRect r = pixelRect();
    const float halfH = orthographicSize != 0.0f ? orthographicSize : 1.0f;
    const float a = aspect();
    const float halfW = halfH * (a != 0.0f ? a : 1.0f);
    ScreenProjection p;
    p.eye = transform()->position();
    p.pixelsPerUnit = {r.width / (2.0f * halfW), r.height / (2.0f * halfH)};
    p.screenCenter = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return p;
}

}  // namespace aq
