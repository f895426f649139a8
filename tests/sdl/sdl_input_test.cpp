// Pointer conversion: SDL's top-left window points and finger fractions to the engine's
// bottom-left output pixels, with each touch delivered once.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/sdl/sdl_input.hpp"

namespace aq {
namespace {

constexpr PointerSpace kWindow{540, 1080, 540, 1080};
// A high-density display: twice the pixels of the window's points.
constexpr PointerSpace kDense{540, 1080, 1080, 2160};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

std::vector<PointerAction> Translate(const std::vector<SDL_Event>& events,
                                     PointerSpace space = kWindow) {
    PointerTracker tracker;
    std::vector<PointerAction> out;
    for (const SDL_Event& e : events) {
        if (auto a = TranslatePointer(e, space, tracker)) {
            out.push_back(*a);
        }
    }
    return out;
}

struct InputCase {
    const char* name;
    PointerSpace space;
    SDL_Event event;
    Vector2 expected;
};

TEST(SdlInput, PointsFlipToBottomLeftOrigin) {
    const InputCase cases[] = {
        {"top-left corner", kWindow, Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), {0, 1080}},
        {"near the bottom", kWindow, Mouse(SDL_MOUSEBUTTONDOWN, 10, 1070), {10, 10}},
        {"dense display", kDense, Mouse(SDL_MOUSEBUTTONDOWN, 100, 1000), {200, 160}},
        {"finger", kWindow, Finger(SDL_FINGERDOWN, 0.5f, 0.25f), {270, 810}},
        {"finger, dense", kDense, Finger(SDL_FINGERDOWN, 0.25f, 1.0f), {270, 0}},
    };
    for (const InputCase& c : cases) {
        const auto out = Translate({c.event}, c.space);
        ASSERT_EQ(out.size(), 1u) << c.name;
        EXPECT_EQ(out[0].phase, PointerPhase::Down) << c.name;
        EXPECT_FLOAT_EQ(out[0].position.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(out[0].position.y, c.expected.y) << c.name;
    }
}

TEST(SdlInput, TouchWithItsSyntheticMouseEventsCountsOnce) {
    const auto out = Translate({
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f),
        Mouse(SDL_MOUSEBUTTONDOWN, 270, 540, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERMOTION, 0.5f, 0.5f),
        Mouse(SDL_MOUSEMOTION, 270, 540, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 0.5f, 0.5f),
        Mouse(SDL_MOUSEBUTTONUP, 270, 540, SDL_TOUCH_MOUSEID),
    });
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].phase, PointerPhase::Down);
    EXPECT_EQ(out[1].phase, PointerPhase::Move);
    EXPECT_EQ(out[2].phase, PointerPhase::Up);
}

// The device in hand is told by presses only: a finger touching, a mouse button (either), the
// wheel; not SDL's mouse copy of a touch, not a move or a release.
TEST(SdlInput, APressTellsWhetherAFingerOrAMouseMadeIt) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    SDL_Event touchWheel = wheel;
    touchWheel.wheel.which = SDL_TOUCH_MOUSEID;
    const struct {
        const char* name;
        SDL_Event event;
        std::optional<PointerKind> kind;
    } cases[] = {
        {"finger down", Finger(SDL_FINGERDOWN, 0.5f, 0.5f), PointerKind::Touch},
        {"finger move", Finger(SDL_FINGERMOTION, 0.5f, 0.5f), std::nullopt},
        {"finger up", Finger(SDL_FINGERUP, 0.5f, 0.5f), std::nullopt},
        {"left button", Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), PointerKind::Mouse},
        {"right button", Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), PointerKind::Mouse},
        {"touch's mouse copy", Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), std::nullopt},
        {"mouse move", Mouse(SDL_MOUSEMOTION, 1, 1), std::nullopt},
        {"mouse release", Mouse(SDL_MOUSEBUTTONUP, 1, 1), std::nullopt},
        {"wheel", wheel, PointerKind::Mouse},
        {"touch's wheel copy", touchWheel, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PressKind(c.event), c.kind) << c.name;
    }
}

TEST(SdlInput, MouseClickIsDownThenUp) {
    const auto out = Translate({
        Mouse(SDL_MOUSEMOTION, 5, 5),  // hovering: nothing pressed
        Mouse(SDL_MOUSEBUTTONDOWN, 100, 100),
        Mouse(SDL_MOUSEMOTION, 110, 100),
        Mouse(SDL_MOUSEBUTTONUP, 110, 100),
        Mouse(SDL_MOUSEMOTION, 120, 100),
    });
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].phase, PointerPhase::Down);
    EXPECT_EQ(out[1].phase, PointerPhase::Move);
    EXPECT_FLOAT_EQ(out[1].position.x, 110.0f);
    EXPECT_EQ(out[2].phase, PointerPhase::Up);
}

TEST(SdlInput, OtherButtonsAndTheMouseWaitForTheFirstPointer) {
    const auto out = Translate({
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_MIDDLE),
        Mouse(SDL_MOUSEBUTTONUP, 1, 1, 0, SDL_BUTTON_MIDDLE),
        Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1),
        Mouse(SDL_MOUSEBUTTONDOWN, 3, 3),  // a mouse press while the finger is down
        Mouse(SDL_MOUSEBUTTONUP, 3, 3),
        Finger(SDL_FINGERUP, 0.1f, 0.1f, 1),
    });
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].phase, PointerPhase::Down);
    EXPECT_EQ(out[1].phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(out[1].position.x, 54.0f);
}

// Two fingers spreading apart zoom at their old centre by the ratio of their spans and pan by
// how far the centre moved; no finger presses or lifts until all are up.
TEST(SdlInput, ASecondFingerPinches) {
    const auto out = Translate({
        Finger(SDL_FINGERDOWN, 0.4f, 0.5f, 1), Finger(SDL_FINGERDOWN, 0.6f, 0.5f, 2),
        Finger(SDL_FINGERMOTION, 0.8f, 0.5f, 2),
        Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 3),  // a third finger is ignored
        Finger(SDL_FINGERUP, 0.8f, 0.5f, 2),
        Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 1),  // the first finger alone no longer moves
        Finger(SDL_FINGERUP, 0.1f, 0.1f, 3), Finger(SDL_FINGERUP, 0.5f, 0.5f, 1),
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 4),  // all up: the next touch presses again
    });
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].phase, PointerPhase::Down);
    EXPECT_EQ(out[1].phase, PointerPhase::Zoom);
    EXPECT_FLOAT_EQ(out[1].factor, 1.0f);
    EXPECT_FLOAT_EQ(out[1].position.x, 270.0f);
    EXPECT_EQ(out[2].phase, PointerPhase::Zoom);
    EXPECT_NEAR(out[2].factor, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(out[2].position.x, 270.0f);
    EXPECT_NEAR(out[2].pan.x, 54.0f, 1e-3f);
    EXPECT_NEAR(out[2].pan.y, 0.0f, 1e-3f);
    EXPECT_EQ(out[3].phase, PointerPhase::Down);
}

// Two fingers that lift soon, where they touched, zoom all the way out; held or moved, not.
TEST(SdlInput, ATwoFingerTapZoomsAllTheWayOut) {
    const auto at = [](SDL_Event e, Uint32 ms) {
        e.tfinger.timestamp = ms;
        return e;
    };
    const auto tap = Translate({
        at(Finger(SDL_FINGERDOWN, 0.4f, 0.5f, 1), 1000),
        at(Finger(SDL_FINGERDOWN, 0.6f, 0.5f, 2), 1010),
        at(Finger(SDL_FINGERMOTION, 0.605f, 0.5f, 2), 1050),
        at(Finger(SDL_FINGERUP, 0.605f, 0.5f, 2), 1150),
        at(Finger(SDL_FINGERUP, 0.4f, 0.5f, 1), 1160),
    });
    ASSERT_EQ(tap.size(), 4u);
    EXPECT_EQ(tap[3].phase, PointerPhase::Zoom);
    EXPECT_FLOAT_EQ(tap[3].factor, 0.0f);

    const auto held = Translate({
        at(Finger(SDL_FINGERDOWN, 0.4f, 0.5f, 1), 1000),
        at(Finger(SDL_FINGERDOWN, 0.6f, 0.5f, 2), 1010),
        at(Finger(SDL_FINGERUP, 0.6f, 0.5f, 2), 1500),
        at(Finger(SDL_FINGERUP, 0.4f, 0.5f, 1), 1510),
    });
    EXPECT_EQ(held.size(), 2u);
    const auto moved = Translate({
        at(Finger(SDL_FINGERDOWN, 0.4f, 0.5f, 1), 1000),
        at(Finger(SDL_FINGERDOWN, 0.6f, 0.5f, 2), 1010),
        at(Finger(SDL_FINGERMOTION, 0.7f, 0.5f, 2), 1050),
        at(Finger(SDL_FINGERUP, 0.7f, 0.5f, 2), 1100),
    });
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_NE(moved[2].factor, 0.0f);
}

TEST(SdlInput, CtrlWheelZoomsAtTheMouse) {
    SDL_MouseWheelEvent wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.y = 2;
    const auto in = TranslateWheel(wheel, KMOD_LCTRL, {100.0f, 80.0f}, kDense);
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(in->phase, PointerPhase::Zoom);
    EXPECT_NEAR(in->factor, kWheelZoomStep * kWheelZoomStep, 1e-5f);
    EXPECT_FLOAT_EQ(in->position.x, 200.0f);
    EXPECT_FLOAT_EQ(in->position.y, 2000.0f);
    wheel.y = -1;
    wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_NEAR(TranslateWheel(wheel, KMOD_RCTRL, {}, kDense)->factor, kWheelZoomStep, 1e-5f);
    EXPECT_FALSE(TranslateWheel(wheel, KMOD_NONE, {}, kDense).has_value());
}

TEST(SdlInput, ARightPressIsASecondaryPressThatFollowsNoPointer) {
    const auto out = Translate({
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT),
        Mouse(SDL_MOUSEBUTTONUP, 10, 20, 0, SDL_BUTTON_RIGHT),
        Mouse(SDL_MOUSEBUTTONDOWN, 3, 3),
        Mouse(SDL_MOUSEBUTTONUP, 3, 3),
    });
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].phase, PointerPhase::Secondary);
    EXPECT_FLOAT_EQ(out[0].position.x, 10.0f);
    EXPECT_FLOAT_EQ(out[0].position.y, 1060.0f);
    EXPECT_EQ(out[1].phase, PointerPhase::Down);
    EXPECT_EQ(out[2].phase, PointerPhase::Up);
}

TEST(SdlInput, GameKeys) {
    const std::pair<SDL_Keycode, std::optional<Key>> cases[] = {
        {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},
        {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},
        {SDLK_SPACE, Key::Space},    {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_h, Key::H},
        {SDLK_ESCAPE, Key::Escape},  {SDLK_l, Key::L},
        {SDLK_u, Key::Undo},         {SDLK_z, std::nullopt},
        {SDLK_a, std::nullopt},      {SDLK_F1, std::nullopt},
        {SDLK_y, std::nullopt},      {SDLK_0, Key::ResetZoom},
        {SDLK_KP_0, Key::ResetZoom}, {SDLK_d, Key::D},
    };
    for (const auto& [code, key] : cases) {
        SDL_KeyboardEvent e{};
        e.type = SDL_KEYDOWN;
        e.keysym.sym = code;
        EXPECT_EQ(TranslateKey(e), key) << SDL_GetKeyName(code);
    }
    // With modifiers: undo and redo as desktop programs take them.
    const std::tuple<SDL_Keycode, Uint16, Key> chords[] = {
        {SDLK_z, KMOD_LCTRL, Key::Undo},
        {SDLK_y, KMOD_LCTRL, Key::Redo},
        {SDLK_u, KMOD_LSHIFT, Key::Redo},
        {SDLK_z, KMOD_LCTRL | KMOD_RSHIFT, Key::Redo},
    };
    for (const auto& [code, mod, key] : chords) {
        SDL_KeyboardEvent e{};
        e.type = SDL_KEYDOWN;
        e.keysym.sym = code;
        e.keysym.mod = mod;
        EXPECT_EQ(TranslateKey(e), key) << SDL_GetKeyName(code) << " with " << mod;
    }
}

}  // namespace
}  // namespace aq
