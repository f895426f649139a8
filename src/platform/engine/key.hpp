#pragma once
// The keys the game reacts to, independent of any backend: the window backend turns its key
// presses into these, and the scene assembly binds what they do.

#include <cstdint>
#include <string_view>

namespace aq {

enum class Key : uint8_t { Up, Down, Left, Right, Space, Enter, H, Escape, L, Undo, Redo };

constexpr std::string_view KeyName(Key key) {
    switch (key) {
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Space:
            return "Space";
        case Key::Enter:
            return "Enter";
        case Key::H:
            return "H";
        case Key::Escape:
            return "Escape";
        case Key::L:
            return "L";
        case Key::Undo:
            return "Undo";
        case Key::Redo:
            return "Redo";
    }
    return "?";
}

}  // namespace aq
