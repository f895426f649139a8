#include "platform/engine/rect_transform.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"

namespace aq {

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform()->parent();
    return p ? p->rectTransform() : nullptr;
}

Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    return RectWithin(p ? p->rect().size() : Vector2{});
}

Rect RectTransform::RectWithin(Vector2 parentSize) const {
    const Vector2 size{sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * parentSize.x,
                       sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * parentSize.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) {
        return {};
    }
    const Rect pr = p->rect();
    return AnchorReferenceIn(&pr);
}

Vector2 RectTransform::AnchorReferenceIn(const Rect* parent) const {
    if (!parent) {
        return {};
    }
    return {parent->x + parent->width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
            parent->y + parent->height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::SyncFromLocalPosition() {
    if (placing_) {
        return;
    }
    anchoredPosition_ = transform()->localPosition().xy() - AnchorReference();
}

void RectTransform::PlaceFromAnchoredPosition() {
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    PlaceWithin(p ? &pr : nullptr);
}

void RectTransform::PlaceWithin(const Rect* parent) {
    const Vector2 want = AnchorReferenceIn(parent) + anchoredPosition_;
    const Vector3 lp = transform()->localPosition();
    if (lp.x == want.x && lp.y == want.y) {
        return;
    }
    placing_ = true;
    transform()->SetLocalPosition({want.x, want.y, lp.z});
    placing_ = false;
}

void RectTransform::ApplyLayout() {
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    LayOutWithin(p ? &pr : nullptr);
}

void RectTransform::LayOutWithin(const Rect* parent) {
    PlaceWithin(parent);
    const Rect mine = RectWithin(parent ? parent->size() : Vector2{});
    for (Transform* child : transform()->children()) {
        if (RectTransform* r = child->rectTransform()) {
            r->LayOutWithin(&mine);
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    PlaceFromAnchoredPosition();
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize;
    if (const RectTransform* p = parentRect()) {
        parentSize = p->rect().size();
    }
    SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * parentSize.x,
                  size.y - (anchorMax_.y - anchorMin_.y) * parentSize.y});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine& m = transform()->localToWorld();
    return {m.MultiplyPoint({r.x, r.y, 0.0f}), m.MultiplyPoint({r.x + r.width, r.y, 0.0f}),
            m.MultiplyPoint({r.x + r.width, r.y + r.height, 0.0f}),
            m.MultiplyPoint({r.x, r.y + r.height, 0.0f})};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const Vector3 local = transform()->InverseTransformPoint({point.x, point.y, 0.0f});
    return rect().Contains(local.xy());
}

}  // namespace aq
