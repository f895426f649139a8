#include "platform/sdl/sdl_input.hpp"

#include <cmath>

namespace aq {
namespace {

Vector2 FromWindowPoint(float x, float y, const PointerSpace& s) {
    const float sx = s.windowWidth > 0 ? static_cast<float>(s.outputWidth) / s.windowWidth : 1.0f;
    const float sy =
        s.windowHeight > 0 ? static_cast<float>(s.outputHeight) / s.windowHeight : 1.0f;
    // SDL counts down from the top edge; the engine counts up from the bottom.
    return {x * sx, static_cast<float>(s.outputHeight) - y * sy};
}

Vector2 FromFingerPoint(float x, float y, const PointerSpace& s) {
    return {x * static_cast<float>(s.outputWidth), static_cast<float>(s.outputHeight) * (1.0f - y)};
}

PointerAction Action(PointerPhase phase, Vector2 position) {
    PointerAction action;
    action.phase = phase;
    action.position = position;
    return action;
}

Vector2 Midpoint(Vector2 a, Vector2 b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

bool SameFinger(const SDL_TouchFingerEvent& f, const PointerTracker& t) {
    return t.source == PointerTracker::Source::Finger && t.touch == f.touchId &&
           t.finger == f.fingerId;
}

}  // namespace

std::optional<PointerAction> TranslatePointer(const SDL_Event& event, const PointerSpace& space,
                                              PointerTracker& tracker) {
    using Source = PointerTracker::Source;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which != SDL_TOUCH_MOUSEID && b.button == SDL_BUTTON_RIGHT) {
                return Action(
                    PointerPhase::Secondary,
                    FromWindowPoint(static_cast<float>(b.x), static_cast<float>(b.y), space));
            }
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT ||
                tracker.source != Source::None) {
                return std::nullopt;
            }
            tracker.source = Source::Mouse;
            return Action(PointerPhase::Down,
                          FromWindowPoint(static_cast<float>(b.x), static_cast<float>(b.y), space));
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || tracker.source != Source::Mouse) {
                return std::nullopt;
            }
            return Action(PointerPhase::Move,
                          FromWindowPoint(static_cast<float>(m.x), static_cast<float>(m.y), space));
        }
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT ||
                tracker.source != Source::Mouse) {
                return std::nullopt;
            }
            tracker.source = Source::None;
            return Action(PointerPhase::Up,
                          FromWindowPoint(static_cast<float>(b.x), static_cast<float>(b.y), space));
        }
        case SDL_FINGERDOWN: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            ++tracker.fingersDown;
            const Vector2 at = FromFingerPoint(f.x, f.y, space);
            if (tracker.source == Source::None && !tracker.pinched) {
                tracker.source = Source::Finger;
                tracker.touch = f.touchId;
                tracker.finger = f.fingerId;
                tracker.fingerAt = at;
                return Action(PointerPhase::Down, at);
            }
            if (tracker.source != Source::Finger || tracker.pinched || tracker.touch != f.touchId) {
                return std::nullopt;
            }
            // A second finger: the press becomes a pinch, which a zoom step of nothing starts.
            tracker.pinching = true;
            tracker.pinched = true;
            tracker.second = f.fingerId;
            tracker.secondAt = at;
            tracker.pinchSince = f.timestamp;
            tracker.pinchFrom[0] = tracker.fingerAt;
            tracker.pinchFrom[1] = at;
            tracker.pinchMoved = false;
            return Action(PointerPhase::Zoom, Midpoint(tracker.fingerAt, at));
        }
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const Vector2 at = FromFingerPoint(f.x, f.y, space);
            if (tracker.pinching && tracker.touch == f.touchId &&
                (f.fingerId == tracker.finger || f.fingerId == tracker.second)) {
                const Vector2 oldCentre = Midpoint(tracker.fingerAt, tracker.secondAt);
                const float oldSpan = Vector2::Distance(tracker.fingerAt, tracker.secondAt);
                (f.fingerId == tracker.finger ? tracker.fingerAt : tracker.secondAt) = at;
                const Vector2 centre = Midpoint(tracker.fingerAt, tracker.secondAt);
                const float reach = kTwoFingerTapReach * static_cast<float>(space.outputWidth);
                tracker.pinchMoved =
                    tracker.pinchMoved ||
                    Vector2::Distance(tracker.fingerAt, tracker.pinchFrom[0]) > reach ||
                    Vector2::Distance(tracker.secondAt, tracker.pinchFrom[1]) > reach;
                const float span = Vector2::Distance(tracker.fingerAt, tracker.secondAt);
                PointerAction zoom = Action(PointerPhase::Zoom, oldCentre);
                zoom.factor = oldSpan > 0.0f && span > 0.0f ? span / oldSpan : 1.0f;
                zoom.pan = centre - oldCentre;
                return zoom;
            }
            if (tracker.pinched || !SameFinger(f, tracker)) {
                return std::nullopt;
            }
            tracker.fingerAt = at;
            return Action(PointerPhase::Move, at);
        }
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            tracker.fingersDown = tracker.fingersDown > 0 ? tracker.fingersDown - 1 : 0;
            if (tracker.pinched) {
                const bool ends = tracker.pinching && tracker.touch == f.touchId &&
                                  (f.fingerId == tracker.finger || f.fingerId == tracker.second);
                if (ends) {
                    tracker.pinching = false;
                }
                if (tracker.fingersDown == 0) {
                    tracker.pinched = false;
                    tracker.source = Source::None;
                }
                if (ends && !tracker.pinchMoved &&
                    f.timestamp - tracker.pinchSince <= kTwoFingerTapMs) {
                    PointerAction out =
                        Action(PointerPhase::Zoom, Midpoint(tracker.fingerAt, tracker.secondAt));
                    out.factor = 0.0f;
                    return out;
                }
                return std::nullopt;
            }
            if (!SameFinger(f, tracker)) {
                return std::nullopt;
            }
            tracker.source = Source::None;
            return Action(PointerPhase::Up, FromFingerPoint(f.x, f.y, space));
        }
        default:
            return std::nullopt;
    }
}

std::optional<PointerKind> PressKind(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
            return PointerKind::Touch;
        case SDL_MOUSEBUTTONDOWN:
            return event.button.which == SDL_TOUCH_MOUSEID ? std::nullopt
                                                           : std::optional(PointerKind::Mouse);
        case SDL_MOUSEWHEEL:
            return event.wheel.which == SDL_TOUCH_MOUSEID ? std::nullopt
                                                          : std::optional(PointerKind::Mouse);
        default:
            return std::nullopt;
    }
}

std::optional<PointerAction> TranslateWheel(const SDL_MouseWheelEvent& wheel, SDL_Keymod mods,
                                            Vector2 mouse, const PointerSpace& space) {
    if (wheel.which == SDL_TOUCH_MOUSEID || (mods & KMOD_CTRL) == 0 || wheel.y == 0) {
        return std::nullopt;
    }
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    PointerAction zoom = Action(PointerPhase::Zoom, FromWindowPoint(mouse.x, mouse.y, space));
    zoom.factor = std::pow(kWheelZoomStep, static_cast<float>(notches));
    return zoom;
}

std::optional<Key> TranslateKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_h:
            return Key::H;
        case SDLK_l:
            return Key::L;
        case SDLK_d:
            return Key::D;
        case SDLK_u:
            return (key.keysym.mod & KMOD_SHIFT) != 0 ? Key::Redo : Key::Undo;
        case SDLK_z:
            if ((key.keysym.mod & KMOD_CTRL) != 0) {
                return (key.keysym.mod & KMOD_SHIFT) != 0 ? Key::Redo : Key::Undo;
            }
            return std::nullopt;
        case SDLK_y:
            if ((key.keysym.mod & KMOD_CTRL) != 0) {
                return Key::Redo;
            }
            return std::nullopt;
        case SDLK_0:
        case SDLK_KP_0:
            return Key::ResetZoom;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

}  // namespace aq
