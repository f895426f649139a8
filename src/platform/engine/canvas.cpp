#include "platform/engine/canvas.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"

namespace aq {

RectTransform* Canvas::rectTransform() const {
    return transform()->rectTransform();
}

void Canvas::Awake() {
    if (!rectTransform()) {
        gameObject()->AddComponent<RectTransform>();
    }
    Refresh();
}

float CanvasScaleFor(int screenWidth, int screenHeight, Vector2 reference) {
    if (screenWidth <= 0 || !(reference.x > 0.0f)) {
        return 1.0f;
    }
    const float across = static_cast<float>(screenWidth) / reference.x;
    if (screenHeight <= 0 || !(reference.y > 0.0f)) {
        return across;
    }
    return std::min(across, static_cast<float>(screenHeight) / reference.y);
}

void FitToSafeArea(RectTransform& rect, float pixelsPerUnit) {
    const float unit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const PixelRect safe = Screen::Instance().safeArea();
    const Vector2 position{safe.x / unit, safe.y / unit};
    const Vector2 size{safe.width / unit, safe.height / unit};
    if (rect.anchorMin() != Vector2{} || rect.anchorMax() != Vector2{}) {
        rect.SetAnchors({}, {});
    }
    if (rect.pivot() != Vector2{}) {
        rect.SetPivot({});
    }
    if (rect.anchoredPosition() != position) {
        rect.SetAnchoredPosition(position);
    }
    if (rect.sizeDelta() != size) {
        rect.SetSizeDelta(size);
    }
}

void Canvas::Refresh() {
    RectTransform* r = rectTransform();
    if (!r) {
        return;
    }
    const Screen& screen = Screen::Instance();
    if (referenceResolution.x > 0.0f) {
        scaleFactor = CanvasScaleFor(screen.width(), screen.height(), referenceResolution);
    }
    const float k = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const Vector2 size{static_cast<float>(screen.width()) / k,
                       static_cast<float>(screen.height()) / k};
    if (r->anchorMin() != Vector2{0.5f, 0.5f} || r->anchorMax() != Vector2{0.5f, 0.5f}) {
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    if (r->pivot() != Vector2{0.5f, 0.5f}) {
        r->SetPivot({0.5f, 0.5f});
    }
    if (r->sizeDelta() != size) {
        r->SetSizeDelta(size);
    }
    Transform* t = transform();
    const Vector3 scale{k, k, 1.0f};
    if (t->localScale() != scale) {
        t->SetLocalScale(scale);
    }
    const Vector3 center{static_cast<float>(screen.width()) * 0.5f,
                         static_cast<float>(screen.height()) * 0.5f, 0.0f};
    if (t->parent() == nullptr && t->localPosition() != center) {
        t->SetLocalPosition(center);
    }
}

}  // namespace aq
