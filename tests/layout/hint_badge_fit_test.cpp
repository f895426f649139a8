// The hint count stays inside the red disc of its badge, with the font the game draws with, at
// every count length and on every screen shape: phones, a portrait tablet, wide windows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../game/wired_scene_fixture.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/draw/draw_list.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "screens/hint_count_badge.hpp"
#include "text_fit_fixture.hpp"

namespace aq {
namespace {

using testing_wired::WiredScene;
using text_fit::ScreenSize;

class HintBadgeFit : public text_fit::TextFitTest,
                     public ::testing::WithParamInterface<ScreenSize> {
  protected:
    static const DrawCommand* Drawn(const DrawList& frame, DrawKind kind, const char* name) {
        for (const DrawCommand& c : frame.commands) {
            if (c.kind == kind && c.object && c.object->name() == name) {
                return &c;
            }
        }
        return nullptr;
    }
};

TEST_P(HintBadgeFit, EveryCountStaysInsideTheDisc) {
    const ScreenSize screen = GetParam();
    MemoryPreferenceStore prefs;
    WiredScene w(prefs, true, screen.width, screen.height, "English");
    struct Count {
        int stored;
        const char* shown;
    };
    for (const Count count :
         {Count{4, "4"}, Count{12, "12"}, Count{999, "999"}, Count{5000, "999+"}, Count{0, "+"}}) {
        SCOPED_TRACE(count.shown);
        prefs.SetInt(SaverLoader::kQuestionsKey, count.stored);
        w.level().StartLevel(1);
        w.app().Step();
        const DrawCommand* text = Drawn(w.app().lastFrame(), DrawKind::Text, "QuestionsCount");
        const DrawCommand* badge = Drawn(w.app().lastFrame(), DrawKind::Image, "Badge");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(text->text, count.shown);
        const float side = badge->size.x;
        const float radius = HintCountBadge::kDiscRadius * side;
        const Vector2 disc{badge->center.x, badge->center.y + HintCountBadge::kDiscRaise * side};
        const Box ink = InkBox(*text, Measure(*text));
        EXPECT_GT(ink.right - ink.left, 0.0f) << "nothing drawn";
        // Readable: the digits at least a third of the disc high.
        EXPECT_GE(ink.top - ink.bottom, 0.33f * radius);
        for (const float x : {ink.left, ink.right}) {
            for (const float y : {ink.bottom, ink.top}) {
                EXPECT_LE(std::hypot(x - disc.x, y - disc.y), radius + 0.5f)
                    << "a corner of \"" << text->text << "\" at " << text->fontSize
                    << " px leaves the disc of " << radius << " px radius";
            }
        }
        // The circle stays on the screen.
        EXPECT_LE(badge->center.y + 0.5f * side, static_cast<float>(screen.height) + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HintBadgeFit,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{540, 1080},
                                           ScreenSize{1080, 2400}, text_fit::kTabletSize,
                                           ScreenSize{1600, 900}, ScreenSize{1000, 1000}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace aq
