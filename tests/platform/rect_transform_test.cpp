#include <gtest/gtest.h>

#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"

namespace aq {
namespace {

void ExpectCorners(const RectTransform* r, Vector2 min, Vector2 max) {
    const auto c = r->GetWorldCorners();
    EXPECT_NEAR(c[0].x, min.x, 1e-3f);
    EXPECT_NEAR(c[0].y, min.y, 1e-3f);
    EXPECT_NEAR(c[2].x, max.x, 1e-3f);
    EXPECT_NEAR(c[2].y, max.y, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::Instance().SetSize(1080, 1920);
        GameObject* o = engine.CreateObject("canvas");
        canvas = o->AddComponent<Canvas>();
        canvas->scaleFactor = 2.0f;  // 540 x 960 interface units
        canvas->Refresh();
    }
    void TearDown() override { Screen::Instance().SetSize(540, 1080); }

    RectTransform* MakeRect(Transform* parent) {
        return engine.CreateObject("rect", parent)->AddComponent<RectTransform>();
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, CanvasMapsInterfaceUnitsToScreenPixels) {
    RectTransform* root = canvas->rectTransform();
    EXPECT_FLOAT_EQ(root->width(), 540.0f);
    EXPECT_FLOAT_EQ(root->height(), 960.0f);
    EXPECT_EQ(canvas->transform()->localScale(), (Vector3{2, 2, 1}));
    ExpectCorners(root, {0, 0}, {1080, 1920});
}

TEST_F(RectTransformTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    // A bottom bar: anchored to the bottom centre, pivot at its bottom edge, 50 units up.
    RectTransform* bar = MakeRect(canvas->transform());
    bar->SetAnchors({0.5f, 0}, {0.5f, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({200, 100});
    bar->SetAnchoredPosition({0, 50});
    ExpectCorners(bar, {340, 100}, {740, 300});
    EXPECT_FLOAT_EQ(bar->height(), 100.0f);

    // Stretched with a 10-unit margin.
    RectTransform* panel = MakeRect(canvas->transform());
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({-20, -20});
    EXPECT_FLOAT_EQ(panel->width(), 520.0f);
    ExpectCorners(panel, {20, 20}, {1060, 1900});

    // Nested: a child at the top-right corner of the bar.
    RectTransform* badge = MakeRect(bar->transform());
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetSizeDelta({20, 20});
    ExpectCorners(badge, {720, 280}, {760, 320});
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep) {
    RectTransform* window = MakeRect(canvas->transform());
    window->SetSizeDelta({300, 600});
    window->SetAnchoredPosition({0, 0});
    EXPECT_EQ(window->transform()->localPosition(), (Vector3{0, 0, 0}));
    // Placing by local position (as a tween does) moves the anchored position with it.
    window->transform()->SetLocalPosition({0, 1260, 0});
    EXPECT_EQ(window->anchoredPosition(), (Vector2{0, 1260}));

    RectTransform* corner = MakeRect(canvas->transform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({10, 10});
    corner->SetAnchoredPosition({-5, -5});
    EXPECT_EQ(corner->transform()->localPosition(), (Vector3{265, 475, 0}));
    // A new screen size re-lays the interface out at the next frame.
    Screen::Instance().SetSize(1080, 2160);
    engine.Tick(0.0f);
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-5, -5}));
    EXPECT_EQ(corner->transform()->localPosition(), (Vector3{265, 535, 0}));
}

}  // namespace
}  // namespace aq
