#pragma once
// Zoom and pan of the field, for cells too small to aim at: it moves and resizes the field
// camera only. At the normal size (the one the level start gave the camera) nothing is moved;
// nearer, the field may be dragged, but never so far that an edge of it comes inside the place
// the whole field had on screen, so some of it is always in view and nothing else is. The
// nearest view shows cells of kLargestCellPoints. The layout of a level never sees a zoomed
// camera: the level start puts it back first (Reset).

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class Camera;
class GestureControl;
class LevelManager;

class FieldZoom : public Component {
  public:
    static constexpr float kLargestCellPoints = 64.0f;

    Camera* fieldCamera = nullptr;
    // For the field's place: its container, cell size and size in cells.
    LevelManager* levelManager = nullptr;
    // Told whether a drag pans (only while zoomed); may be null.
    GestureControl* gestures = nullptr;

    // Zooms by `factor` keeping the field point under `screen` where it is, within the normal
    // size and the nearest view; 0 goes all the way out. False when nothing changed.
    bool ZoomAt(Vector2 screen, float factor);
    // Moves the field by `screenDelta` pixels, as far as it may go.
    bool PanBy(Vector2 screenDelta);
    // Back to the normal size and place; nothing when not zoomed.
    void Reset();
    // While zoomed, pans as little as needed to bring a field point into view.
    void Reveal(Vector3 world);

    bool zoomed() const { return zoomed_; }
    // Normal size over current size: 1 unless zoomed.
    float zoom() const;
    // The largest zoom for the field in play (1 when it has no cells).
    float MaxZoom() const;

  private:
    struct FieldBox {
        Vector2 min;
        Vector2 max;
    };
    bool FieldBounds(FieldBox& box) const;
    // Keeps the camera within what the current zoom allows.
    void Clamp();
    void SetZoomed(bool on);

    bool zoomed_ = false;
    float homeSize_ = 0.0f;
    Vector3 homePosition_;
};

}  // namespace aq
