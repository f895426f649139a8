/*
 * Magnifies the playing field by shrinking the camera's orthographic size and moving the camera.
 * The size and position held before the first zoom are kept as home; zoom factors, limits and
 * edges are measured from them, and a reset restores them. Zooming, panning and revealing each
 * move the camera first and then pull it back within the field's bounds. Drag gestures are
 * switched on and off together with the zoomed state.
 */
#include "play/field_zoom.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/gesture_control.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"
#include "play/level_manager.hpp"

namespace aq {

namespace {

// Closer to the normal size than this is the normal size.
constexpr float kZoomEpsilon = 1e-3f;

}  // namespace

// The home size over the current one: home 10 and current 4 give 2.5. homeSize_ is read only while
// zoomed.
float FieldZoom::zoom() const {
    if (!zoomed_ || !fieldCamera || !(fieldCamera->orthographicSize > 0.0f)) {
        return 1.0f;
    }
    return homeSize_ / fieldCamera->orthographicSize;
}

// The zoom at which a cell reaches kLargestCellPoints, never below 1, so ZoomAt's clamp range
// stays ordered. With 50-pixel cells at home and a limit of 150 pixels it is 3.
float FieldZoom::MaxZoom() const {
    FieldBox box;
    if (!fieldCamera || !levelManager || !FieldBounds(box)) {
        return 1.0f;
    }
    // While zoomed the camera's size is already reduced; using it would shift the limit with each
    // step.
    const float size = zoomed_ ? homeSize_ : fieldCamera->orthographicSize;
    const int32_t columns = levelManager->levelFieldSize().x;
    if (!(size > 0.0f) || columns <= 0) {
        return 1.0f;
    }
    // The orthographic size is half the view's height, hence the doubling.
    const float homePixelsPerUnit = fieldCamera->pixelRect().height / (2.0f * size);
    const float cellPixels =
        (box.max.x - box.min.x) / static_cast<float>(columns) * homePixelsPerUnit;
    if (!(cellPixels > 0.0f)) {
        return 1.0f;
    }
    const float largest = kLargestCellPoints * Screen::Instance().pixelsPerPoint();
    return std::max(1.0f, largest / cellPixels);
}

bool FieldZoom::FieldBounds(FieldBox& box) const {
    if (!levelManager || !levelManager->blocksContainer) {
        return false;
    }
    const Vector2Int cells = levelManager->levelFieldSize();
    if (cells.x <= 0 || cells.y <= 0) {
        return false;
    }
    const float c = levelManager->cellSize;
    const Transform* t = levelManager->blocksContainer;
    // Cells are centred on multiples of cellSize, so the field starts half a cell before the
    // origin: four cells of size 1 span -0.5 to 3.5.
    const Vector3 a = t->TransformPoint({-0.5f * c, -0.5f * c, 0.0f});
    const Vector3 b = t->TransformPoint(
        {(static_cast<float>(cells.x) - 0.5f) * c, (static_cast<float>(cells.y) - 0.5f) * c, 0.0f});
    box.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    box.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

void FieldZoom::SetZoomed(bool on) {
    zoomed_ = on;
    if (gestures) {
        gestures->dragEnabled = on;
    }
}

bool FieldZoom::ZoomAt(Vector2 screen, float factor) {
    // The negated comparison also refuses NaN.
    if (!fieldCamera || !(factor >= 0.0f) || !std::isfinite(factor)) {
        return false;
    }
    const float largest = MaxZoom();
    const float wanted = std::clamp(zoom() * factor, 1.0f, largest);
    if (std::fabs(wanted - zoom()) < kZoomEpsilon) {
        return false;
    }
    if (wanted <= 1.0f + kZoomEpsilon) {
        Reset();
        return true;
    }
    Transform* t = fieldCamera->transform();
    // Home is taken only when leaving the normal size, before the size changes below; a later step
    // would record a zoomed view.
    if (!zoomed_) {
        homeSize_ = fieldCamera->orthographicSize;
        homePosition_ = t->position();
        SetZoomed(true);
    }
    // The field point under the pointer stays under it.
    const Vector3 before = fieldCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    fieldCamera->orthographicSize = homeSize_ / wanted;
    const Vector3 after = fieldCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const Vector3 p = t->position();
    t->SetPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
    // Near an edge this wins over keeping the point under the pointer.
    Clamp();
    return true;
}

bool FieldZoom::PanBy(Vector2 screenDelta) {
    if (!zoomed_ || !fieldCamera) {
        return false;
    }
    Transform* t = fieldCamera->transform();
    const Vector3 from = fieldCamera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    const Vector3 to = fieldCamera->ScreenToWorldPoint({screenDelta.x, screenDelta.y, 0.0f});
    const Vector3 was = t->position();
    // The field follows the finger: the camera goes the other way.
    t->SetPosition({was.x + from.x - to.x, was.y + from.y - to.y, was.z});
    Clamp();
    // Compared after clamping, so a pan against the edge reports false.
    const Vector3 now = t->position();
    return now.x != was.x || now.y != was.y;
}

void FieldZoom::Reveal(Vector3 world) {
    if (!zoomed_ || !fieldCamera || !levelManager) {
        return;
    }
    Transform* t = fieldCamera->transform();
    const Vector3 p = t->position();
    // A cell's width of room around the point, or none when the view is narrower than that.
    const float halfHeight = fieldCamera->orthographicSize;
    const float halfWidth = halfHeight * fieldCamera->aspect();
    const float room = levelManager->cellSize;
    // The camera moves no further than needed: with half width 5, cell size 1 and the camera at 0,
    // a point at 6 brings it to 2, leaving the point one cell inside the edge.
    const float mx = std::max(0.0f, halfWidth - room);
    const float my = std::max(0.0f, halfHeight - room);
    t->SetPosition({std::clamp(p.x, world.x - mx, world.x + mx),
                    std::clamp(p.y, world.y - my, world.y + my), p.z});
    Clamp();
}

void FieldZoom::Reset() {
    if (!zoomed_) {
        return;
    }
    SetZoomed(false);
    if (fieldCamera) {
        fieldCamera->orthographicSize = homeSize_;
        fieldCamera->transform()->SetPosition(homePosition_);
    }
}

void FieldZoom::Clamp() {
    FieldBox box;
    if (!zoomed_ || !fieldCamera || !FieldBounds(box)) {
        return;
    }
    // On each axis the field's edges stay outside the place they had at the normal size.
    const float z = zoom();
    // For a field from 0 to 10 with home 5, zoom 2 allows 2.5 to 7.5. Near zoom 1 both limits meet
    // at home, where rounding may cross them; std::clamp needs them ordered, so the midpoint
    // serves then.
    const auto bound = [z](float value, float lo, float hi, float home) {
        const float low = lo + (home - lo) / z;
        const float high = hi - (hi - home) / z;
        return low <= high ? std::clamp(value, low, high) : (low + high) * 0.5f;
    };
    Transform* t = fieldCamera->transform();
    const Vector3 p = t->position();
    t->SetPosition({bound(p.x, box.min.x, box.max.x, homePosition_.x),
                    bound(p.y, box.min.y, box.max.y, homePosition_.y), p.z});
}

}  // namespace aq
