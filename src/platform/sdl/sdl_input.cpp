#include "platform/sdl/sdl_input.hpp"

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
                return PointerAction{
                    PointerPhase::Secondary,
                    FromWindowPoint(static_cast<float>(b.x), static_cast<float>(b.y), space)};
            }
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT ||
                tracker.source != Source::None) {
                return std::nullopt;
            }
            tracker.source = Source::Mouse;
            return PointerAction{
                PointerPhase::Down,
                FromWindowPoint(static_cast<float>(b.x), static_cast<float>(b.y), space)};
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || tracker.source != Source::Mouse) {
                return std::nullopt;
            }
            return PointerAction{
                PointerPhase::Move,
                FromWindowPoint(static_cast<float>(m.x), static_cast<float>(m.y), space)};
        }
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT ||
                tracker.source != Source::Mouse) {
                return std::nullopt;
            }
            tracker.source = Source::None;
            return PointerAction{PointerPhase::Up, FromWindowPoint(static_cast<float>(b.x),
                                                                   static_cast<float>(b.y), space)};
        }
        case SDL_FINGERDOWN: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (tracker.source != Source::None) {
                return std::nullopt;
            }
            tracker.source = Source::Finger;
            tracker.touch = f.touchId;
            tracker.finger = f.fingerId;
            return PointerAction{PointerPhase::Down, FromFingerPoint(f.x, f.y, space)};
        }
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (!SameFinger(f, tracker)) {
                return std::nullopt;
            }
            return PointerAction{PointerPhase::Move, FromFingerPoint(f.x, f.y, space)};
        }
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (!SameFinger(f, tracker)) {
                return std::nullopt;
            }
            tracker.source = Source::None;
            return PointerAction{PointerPhase::Up, FromFingerPoint(f.x, f.y, space)};
        }
        default:
            return std::nullopt;
    }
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
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

}  // namespace aq
