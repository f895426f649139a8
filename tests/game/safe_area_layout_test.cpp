// A phone with a notch and a gesture bar: during a level every control and caption of the top
// bar and the bottom menu lies inside the safe area, their backgrounds still reach the screen
// edges, and the field sits between the bars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scene_fixture.hpp"

namespace aq::test {
namespace {

struct Phone {
    int width;
    int height;
    float notch;
    float gestureBar;
};

class SafeAreaLayoutTest : public SceneTest, public ::testing::WithParamInterface<Phone> {
  protected:
    SafeAreaLayoutTest() : SceneTest(GetParam().width, GetParam().height) {}
    void SetUp() override {
        const Phone p = GetParam();
        app_.SetSafeArea({0.0f, p.gestureBar, static_cast<float>(p.width),
                          static_cast<float>(p.height) - p.notch - p.gestureBar});
        SceneTest::SetUp();
    }

    static Rect WorldRect(const RectTransform* r) {
        const auto c = r->GetWorldCorners();
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST_P(SafeAreaLayoutTest, BarControlsKeepInsideTheSafeAreaAndBackgroundsReachTheEdges) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(1));
    ASSERT_TRUE(scene_.gameScreen->activeInHierarchy());
    const PixelRect safe = Screen::Instance().safeArea();
    const float top = safe.y + safe.height;
    constexpr float kSlack = 0.5f;

    int checked = 0;
    for (const RectTransform* bar : {scene_.topBar.rect, scene_.bottomBar.rect}) {
        for (GameObject* object : app_.engine().Objects()) {
            const bool control = object->GetComponent<Button>() || object->GetComponent<Text>();
            if (!control || !object->activeInHierarchy() ||
                !object->transform()->IsChildOf(bar->transform())) {
                continue;
            }
            SCOPED_TRACE(object->name());
            const Rect r = WorldRect(object->transform()->rectTransform());
            EXPECT_GE(r.y, safe.y - kSlack);
            EXPECT_LE(r.y + r.height, top + kSlack);
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);

    const Rect topBar = WorldRect(scene_.topBar.rect);
    const Rect bottomBar = WorldRect(scene_.bottomBar.rect);
    EXPECT_NEAR(topBar.y + topBar.height, static_cast<float>(GetParam().height), kSlack);
    EXPECT_NEAR(bottomBar.y, 0.0f, kSlack);

    // Every tile of the network lies above the bottom menu.
    for (const auto& [cell, tile] : level().pipesList) {
        const Vector3 p = scene_.pipeCamera->WorldToScreenPoint(tile->thisTransform->position());
        EXPECT_GT(p.y, bottomBar.y + bottomBar.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, SafeAreaLayoutTest,
                         ::testing::Values(Phone{540, 1080, 80.0f, 60.0f},
                                           Phone{1080, 2400, 150.0f, 96.0f},
                                           Phone{540, 1080, 0.0f, 0.0f}));

}  // namespace
}  // namespace aq::test
