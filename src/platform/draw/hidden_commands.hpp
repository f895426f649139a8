#pragma once
// Drops what nobody can see: every command drawn before the last opaque plain rectangle that
// covers the whole screen. A screen laid over the level scene then costs the backend only its
// own pixels.

#include "platform/draw/draw_list.hpp"

namespace aq {

// Whether the command is a plain, fully opaque, unturned rectangle covering a screen of this
// size (pixels).
bool CoversScreen(const DrawCommand& command, float width, float height);

// Removes every command under the last one that covers the screen; the rest keep their order.
void DropHidden(DrawList& list, float width, float height);

}  // namespace aq
