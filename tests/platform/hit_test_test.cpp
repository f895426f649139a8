/*
 * Checks which control receives a pointer event when several lie under the same pixel. Each test
 * builds its scene with the fixture's helpers, sends taps or separate press, move and release
 * events through the headless backend, and compares counters raised by the controls' listeners.
 * Interface controls are asked first, then the cameras from the highest depth down. The counters
 * are captured by pointer or reference, so they have to outlive the events sent in the test.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/ui/image.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace aq {
namespace {

// A 1000 x 1000 screen: a world camera and a field camera above it, both 100 pixels per unit
// with the world origin at the screen centre, and an interface canvas on top.
class HitTest : public ::testing::Test {
  protected:
    HitTest() : app(1000, 1000) {
        world = MakeCamera("world", 0, kWorldLayer);
        field = MakeCamera("field", 1, kFieldLayer);
        canvas = engine().CreateObject("canvas");
        canvas->SetLayer(kInterfaceLayer);
        canvas->AddComponent<Canvas>();
    }

    Engine& engine() { return app.engine(); }

    Camera* MakeCamera(const char* name, float depth, int layer) {
        GameObject* o = engine().CreateObject(name);
        o->transform()->SetPosition({0, 0, -10});
        auto* cam = o->AddComponent<Camera>();
        // This is half the visible height in units: 10 units over 1000 pixels gives the 100 pixels
        // per unit that the tests use to turn positions into pixels.
        cam->orthographicSize = 5;
        cam->depth = depth;
        // A mask with a single bit limits the camera to one layer. With both layers in both masks,
        // the order of the two cameras could not be told apart.
        cam->cullingMask = 1u << layer;
        return cam;
    }

    TapControl* MakeTap(const char* name, int layer, Vector3 at, int* taps) {
        GameObject* o = engine().CreateObject(name);
        o->SetLayer(layer);
        o->transform()->SetPosition(at);
        auto* tap = o->AddComponent<TapControl>();
        tap->onClick.AddListener([taps] { ++*taps; });
        return tap;
    }

    // An interface rectangle of `size` pixels centred at `center` pixels.
    GameObject* MakeRect(const char* name, Vector2 center, Vector2 size) {
        GameObject* o = engine().CreateObject(name, canvas->transform());
        auto* r = o->AddComponent<RectTransform>();
        // Both anchors sit in the corner at the origin, so the anchored position is read directly
        // as screen pixels, whatever the canvas size.
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(center);
        return o;
    }

    Button* MakeButton(Vector2 center, Vector2 size, int* clicks) {
        GameObject* o = MakeRect("button", center, size);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Declared before the pointers because the constructor body builds the scene through it. The
    // engine owns the objects that the pointers below refer to, so they stay valid only as long as
    // `app` does and the objects are not destroyed.
    HeadlessBackend app;
    Camera* world;
    Camera* field;
    GameObject* canvas;
};

TEST_F(HitTest, InterfaceFirstThenFieldThenWorld) {
    int worldTaps = 0, fieldTaps = 0, clicks = 0;
    // A world object and a field tile at the same screen point (500, 500).
    TapControl* back = MakeTap("scenery", kWorldLayer, {0, 0, 0}, &worldTaps);
    TapControl* tile = MakeTap("tile", kFieldLayer, {0, 0, 0}, &fieldTaps);
    Button* button = MakeButton({500, 500}, {100, 100}, &clicks);

    // The expected numbers are running totals, and each `arrange` builds on the state left by the
    // one before it. Moving or inserting a step therefore changes the expectations of those after
    // it.
    struct Step {
        const char* what;
        std::function<void()> arrange;
        int clicks, field, world;
    };
    const Step steps[] = {
        {"the button is on top", [] {}, 1, 0, 0},
        {"an unusable button swallows nothing", [&] { button->interactable = false; }, 1, 1, 0},
        {"a disabled button component neither",
         [&] {
             button->interactable = true;
             button->SetEnabled(false);
         },
         1, 2, 0},
        {"a hidden button neither",
         [&] {
             button->SetEnabled(true);
             button->gameObject()->SetActive(false);
         },
         1, 3, 0},
        {"the field camera is above the world camera", [] {}, 1, 4, 0},
        {"a disabled tile lets the world have it", [&] { tile->SetEnabled(false); }, 1, 4, 1},
        {"a destroyed control is never hit", [&] { engine().Destroy(back->gameObject()); }, 1, 4,
         1},
    };
    for (const Step& s : steps) {
        s.arrange();
        app.Tap({500, 500});
        EXPECT_EQ(clicks, s.clicks) << s.what;
        EXPECT_EQ(fieldTaps, s.field) << s.what;
        EXPECT_EQ(worldTaps, s.world) << s.what;
    }
}

TEST_F(HitTest, TapsOutsideAControlOrItsBoxMissIt) {
    int taps = 0, clicks = 0;
    MakeTap("tile", kFieldLayer, {1, 1, 0}, &taps);  // pixels 550..650 both ways
    MakeButton({100, 100}, {100, 50}, &clicks);
    // Of these four taps, the first is just inside the tile and the second is past its right edge
    // at 650. The button covers x 50..150 and y 75..125, so y 130 misses and (149, 76) hits. One
    // tap is counted for each control.
    app.Tap({649, 551});
    app.Tap({660, 600});
    app.Tap({100, 130});
    app.Tap({149, 76});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AnInterfacePanelBlocksTheFieldButALabelDoesNot) {
    int taps = 0;
    MakeTap("tile", kFieldLayer, {0, 0, 0}, &taps);
    GameObject* label = MakeRect("label", {500, 500}, {300, 300});
    // The label covers the tapped point, but `Text` does not take part in blocking, so the tile
    // below still gets its tap.
    label->AddComponent<Text>()->text = "Level 1";
    app.Tap({500, 500});
    EXPECT_EQ(taps, 1);
    GameObject* panel = MakeRect("panel", {500, 500}, {1000, 1000});
    panel->AddComponent<Image>();
    app.Tap({500, 500});
    EXPECT_EQ(taps, 1);
    // The count alone would also stay at 1 if the tap had hit nothing. The `blocked` flag shows
    // that the panel stopped it.
    EXPECT_TRUE(engine().HitTest({500, 500}).blocked);
}

TEST_F(HitTest, APictureInsideAButtonPressesTheButton) {
    int clicks = 0;
    Button* button = MakeButton({500, 500}, {200, 200}, &clicks);
    // The icon is drawn over the button and would block as a bare picture. As a child of the
    // button, it passes the press on to its parent.
    GameObject* icon = engine().CreateObject("icon", button->transform());
    icon->AddComponent<RectTransform>()->SetSizeDelta({50, 50});
    icon->AddComponent<Image>();
    app.Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AClickNeedsThePressAndReleaseOnTheSameControl) {
    int clicks = 0;
    MakeButton({500, 500}, {100, 100}, &clicks);
    app.PointerDown({500, 500});
    app.PointerUp({800, 800});
    app.Step();
    EXPECT_EQ(clicks, 0);
    // A button destroyed between press and release is not clicked.
    int other = 0;
    Button* b = MakeButton({200, 200}, {100, 100}, &other);
    app.PointerDown({200, 200});
    // This frame lets the press be handled while the button still exists. The release then comes
    // after the object is gone, so the engine must not use the control it remembered from the
    // press.
    app.Step();
    engine().Destroy(b->gameObject());
    app.Step();
    app.PointerUp({200, 200});
    app.Step();
    EXPECT_EQ(other, 0);
}

TEST_F(HitTest, SliderFollowsThePointerAndToggleFlips) {
    GameObject* so = MakeRect("slider", {500, 200}, {400, 40});  // x 300..700
    auto* slider = so->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    // The press at the left end gives 0, which is already the value, so no change is reported. At
    // x 570 the share is (570 - 300) / 400 = 0.675, and x 900 is held to the maximum of 10. The
    // release repeats the last value and adds nothing.
    app.PointerDown({300, 200});
    app.PointerMove({570, 210});  // 67.5% -> 6.75 -> 7
    app.PointerMove({900, 210});  // past the end
    app.PointerUp({900, 210});
    app.Step();
    EXPECT_EQ(changes, (std::vector<float>{7, 10}));
    slider->SetMaxValue(4);  // a smaller range pulls the value in
    EXPECT_EQ(slider->value(), 4.0f);

    GameObject* to = MakeRect("toggle", {500, 800}, {80, 80});
    auto* toggle = to->AddComponent<Toggle>();
    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    // The toggle starts switched on, so the first tap reports false and the second true. The third
    // finds it not interactable and reports nothing.
    app.Tap({500, 800});
    app.Tap({500, 800});
    toggle->interactable = false;
    app.Tap({500, 800});
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace aq
