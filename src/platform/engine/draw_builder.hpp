#pragma once
// Fills a DrawList frame after frame without reallocating: commands (and their strings and
// vectors) from the previous frame are reused in place.

#include <cstddef>

#include "platform/draw/draw_list.hpp"
#include "platform/engine/camera.hpp"

namespace aq {

class DrawBuilder {
  public:
    explicit DrawBuilder(DrawList& list) : list_(list) {}

    // A fresh command with every field at its default (buffers keep their capacity).
    DrawCommand& Next();
    // Drops the commands left over from a longer previous frame.
    void Finish();
    std::size_t size() const { return used_; }

    // Set by the engine for the commands that follow.
    int layer = 0;
    float cameraDepth = 0.0f;
    bool cutAtScreen = false;
    // The drawing camera's map to screen pixels.
    ScreenProjection projection;

  private:
    DrawList& list_;
    std::size_t used_ = 0;
};

}  // namespace aq
