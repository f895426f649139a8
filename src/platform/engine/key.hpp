#pragma once
// The keys the game reacts to, independent of any backend: the window backend turns its key
// presses into these, and the scene assembly binds what they do.

#include <cstdint>

namespace aq {

enum class Key : uint8_t {
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    H,
    Escape,
    L,
    Undo,
    Redo,
    ResetZoom,
    D,
};

}  // namespace aq
