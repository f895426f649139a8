#pragma once
// Turns SDL's mouse, touch and key events into the engine's pointer phases and game keys.
// Pure functions of the event and a little state, so they are tested without a window.
//
// SDL reports a touch twice: as a finger event and as a synthetic mouse event whose `which`
// is SDL_TOUCH_MOUSEID. Fingers are taken from the finger events and the synthetic mouse
// events are dropped, so a tap reaches the engine once. Only one pointer is followed at a
// time (the first finger down, or the left mouse button), but for a second finger: while two
// are down they pinch, reported as zoom steps, and two that lift soon without moving are a
// two-finger tap, a zoom all the way out (factor 0); once a pinch began, every finger is
// ignored until all have lifted. Ctrl + wheel zooms at the mouse.

#include <SDL.h>

#include <optional>

#include "platform/base/math.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/key.hpp"

namespace aq {

// Secondary: a right-button press, which follows no pointer and ends nothing. Zoom: a step
// of a pinch or a wheel notch with Ctrl held.
enum class PointerPhase : uint8_t { Down, Move, Up, Secondary, Zoom };

struct PointerAction {
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;  // engine screen pixels: bottom-left origin, y up
    // For Zoom: the factor (above 1 nearer) and how far a pinch's centre moved, in pixels.
    float factor = 1.0f;
    Vector2 pan;
};

// One wheel notch with Ctrl held zooms by this factor.
constexpr float kWheelZoomStep = 1.25f;
// A two-finger tap: both fingers lift within this time of the second's touch, neither having
// moved further than this fraction of the window's width.
constexpr Uint32 kTwoFingerTapMs = 300;
constexpr float kTwoFingerTapReach = 0.03f;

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
    Vector2 fingerAt;
    // The second finger while a pinch goes on; `pinched` from its first touch until every
    // finger has lifted.
    bool pinching = false;
    bool pinched = false;
    SDL_FingerID second = 0;
    Vector2 secondAt;
    // When the second finger touched, and whether the two have moved since (for a tap).
    Uint32 pinchSince = 0;
    Vector2 pinchFrom[2];
    bool pinchMoved = false;
    int fingersDown = 0;
};

// The engine pointer phase for this event, or nothing when the event is not one to deliver.
std::optional<PointerAction> TranslatePointer(const SDL_Event& event, const PointerSpace& space,
                                              PointerTracker& tracker);

// A wheel turn: a Zoom at the mouse when Ctrl is held (`mods` as SDL_GetModState gives them,
// `mouse` in window points), else nothing.
std::optional<PointerAction> TranslateWheel(const SDL_MouseWheelEvent& wheel, SDL_Keymod mods,
                                            Vector2 mouse, const PointerSpace& space);

// What a press was made with: a finger touching, or a mouse button or wheel (not SDL's copy of
// a touch); nothing for any other event, a move or a release included, so a mouse nudged on
// the desk does not count as the device in hand.
std::optional<PointerKind> PressKind(const SDL_Event& event);

// The game key for a key press (repeats included, so holding an arrow walks the focus); Ctrl+Z
// and U both undo.
std::optional<Key> TranslateKey(const SDL_KeyboardEvent& key);

}  // namespace aq
