#pragma once
// An orthographic camera looking along +z from its object's world position (cameras here are
// never rotated). It draws the objects of the layers in its culling mask into its pixel
// rectangle of the screen; cameras draw in order of depth, lowest first.
//
// Coordinates: screen points are pixels from the bottom left of the screen, y up, with z the
// distance in front of the camera; viewport points run from (0, 0) at the bottom left of the
// camera's pixel rectangle to (1, 1) at its top right, with the same z.

#include <cstdint>
#include <optional>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/screen.hpp"

namespace aq {

// The world-to-screen map of one camera, fixed for a frame: cheap to apply to many points.
struct ScreenProjection {
    Vector3 eye;
    Vector2 pixelsPerUnit;  // x and y
    Vector2 screenCenter;   // screen pixels of the view's centre

    Vector2 ToScreen(Vector3 world) const {
        return {screenCenter.x + (world.x - eye.x) * pixelsPerUnit.x,
                screenCenter.y + (world.y - eye.y) * pixelsPerUnit.y};
    }
};

class Camera : public Component {
  public:
    // Half the height of the view, in world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    // Bit i set: draws (and hits) objects of layer i.
    uint32_t cullingMask = 0xffffffffu;

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }

    // The part of the screen the camera draws into: the whole screen unless set.
    PixelRect pixelRect() const;
    void SetPixelRect(PixelRect rect) { pixelRect_ = rect; }
    void ResetPixelRect() { pixelRect_.reset(); }

    // Width over height of the view: the pixel rectangle's unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // Screen pixels per world unit along y.
    float PixelsPerUnit() const;
    // The current world-to-screen map (the x and y of WorldToScreenPoint).
    ScreenProjection projection() const;

  private:
    std::optional<PixelRect> pixelRect_;
    std::optional<float> aspect_;
};

}  // namespace aq
