#pragma once
// Turns SDL's mouse, touch and key events into the engine's pointer phases and game keys.
// Pure functions of the event and a little state, so they are tested without a window.
//
// SDL reports a touch twice: as a finger event and as a synthetic mouse event whose `which`
// is SDL_TOUCH_MOUSEID. Fingers are taken from the finger events and the synthetic mouse
// events are dropped, so a tap reaches the engine once. Only one pointer is followed at a
// time (the first finger down, or the left mouse button); others are ignored until it lifts.

#include <SDL.h>

#include <optional>

#include "platform/base/math.hpp"
#include "platform/engine/key.hpp"

namespace aq {

// Secondary: a right-button press, which follows no pointer and ends nothing.
enum class PointerPhase : uint8_t { Down, Move, Up, Secondary };

struct PointerAction {
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;  // engine screen pixels: bottom-left origin, y up
};

// The sizes that map event coordinates to engine pixels. Mouse events come in window points,
// finger events as fractions of the window; the engine works in the renderer's output pixels
// (larger than the window's points on a high-density display).
struct PointerSpace {
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
};

// Which pointer is down, kept between events.
struct PointerTracker {
    enum class Source : uint8_t { None, Mouse, Finger };
    Source source = Source::None;
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
};

// The engine pointer phase for this event, or nothing when the event is not one to deliver.
std::optional<PointerAction> TranslatePointer(const SDL_Event& event, const PointerSpace& space,
                                              PointerTracker& tracker);

// The game key for a key press (repeats included, so holding an arrow walks the focus); Ctrl+Z
// and U both undo.
std::optional<Key> TranslateKey(const SDL_KeyboardEvent& key);

}  // namespace aq
