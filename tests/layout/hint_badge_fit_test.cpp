// The hint count stays inside the red disc of its badge, with the font the game draws with, at
// every count length and on every screen shape: phones, a portrait tablet, wide windows.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../game/scene_fixture.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/draw/draw_list.hpp"
#include "platform/sdl/font_file.hpp"
#include "screens/hint_count_badge.hpp"

namespace aq::test {
namespace {

struct ScreenShape {
    int width;
    int height;
};

// Where the text's inked pixels lie, from the centre of the texture the window draws it as
// (pixels, y up).
struct Ink {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};

class HintBadgeFit : public SceneTest, public ::testing::WithParamInterface<ScreenShape> {
  protected:
    HintBadgeFit() : SceneTest(GetParam().width, GetParam().height) {}

    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_file_ = FindFontFile().string();
    }
    static void TearDownTestSuite() { TTF_Quit(); }

    static Ink InkOf(const std::string& text, float pixelSize) {
        Ink ink;
        TTF_Font* font = TTF_OpenFont(font_file_.c_str(), static_cast<int>(std::lround(pixelSize)));
        if (!font) {
            ADD_FAILURE() << "cannot open " << font_file_ << ": " << TTF_GetError();
            return ink;
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
        if (!s) {
            ADD_FAILURE() << "cannot render " << text;
            return ink;
        }
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
                if (a > 64) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        SDL_UnlockSurface(s);
        const float cx = 0.5f * static_cast<float>(s->w);
        const float cy = 0.5f * static_cast<float>(s->h);
        SDL_FreeSurface(s);
        if (x1 >= 0) {
            ink = {static_cast<float>(x0) - cx, static_cast<float>(x1 + 1) - cx,
                   cy - static_cast<float>(y1 + 1), cy - static_cast<float>(y0)};
        }
        return ink;
    }

    static const DrawCommand* Drawn(const DrawList& frame, DrawKind kind, const char* name) {
        for (const DrawCommand& c : frame.commands) {
            if (c.kind == kind && c.object && c.object->name() == name) {
                return &c;
            }
        }
        return nullptr;
    }

    static inline std::string font_file_;
};

TEST_P(HintBadgeFit, EveryCountStaysInsideTheDisc) {
    ASSERT_FALSE(font_file_.empty()) << "no font";
    struct Count {
        int stored;
        const char* shown;
    };
    for (const Count count :
         {Count{4, "4"}, Count{12, "12"}, Count{999, "999"}, Count{5000, "999+"}, Count{0, "+"}}) {
        SCOPED_TRACE(count.shown);
        prefs_.SetInt(SaverLoader::kQuestionsKey, count.stored);
        level().StartLevel(1);
        app_.Step();
        const DrawCommand* text = Drawn(app_.lastFrame(), DrawKind::Text, "QuestionsCount");
        const DrawCommand* badge = Drawn(app_.lastFrame(), DrawKind::Image, "Badge");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(text->text, count.shown);
        const float side = badge->size.x;
        const float radius = HintCountBadge::kDiscRadius * side;
        const Vector2 disc{badge->center.x, badge->center.y + HintCountBadge::kDiscRaise * side};
        const Ink ink = InkOf(text->text, text->fontSize);
        EXPECT_GT(ink.right - ink.left, 0.0f) << "nothing drawn";
        // Readable: the digits at least a third of the disc high.
        EXPECT_GE(ink.top - ink.bottom, 0.33f * radius);
        for (const float x : {ink.left, ink.right}) {
            for (const float y : {ink.bottom, ink.top}) {
                const float dx = text->center.x + x - disc.x;
                const float dy = text->center.y + y - disc.y;
                EXPECT_LE(std::hypot(dx, dy), radius + 0.5f)
                    << "a corner of \"" << text->text << "\" at " << text->fontSize
                    << " px leaves the disc of " << radius << " px radius";
            }
        }
        // The circle stays on the screen.
        EXPECT_LE(badge->center.y + 0.5f * side, static_cast<float>(GetParam().height) + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HintBadgeFit,
                         ::testing::Values(ScreenShape{360, 640}, ScreenShape{540, 1080},
                                           ScreenShape{1080, 2400}, ScreenShape{1536, 2048},
                                           ScreenShape{1600, 900}, ScreenShape{1000, 1000}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace aq::test
