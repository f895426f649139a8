// The consent dialog in every language of the text table, at a small and a large phone
// screen, measured with the font the game draws with: each label's wrapped text fits its
// rectangle, and the body text stays on the window picture's text area.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/localizator.hpp"
#include "platform/draw_list.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/rect_transform.hpp"
#include "platform/sdl/text_cache.hpp"
#include "platform/sim/ad_overlay_prefabs.hpp"
#include "platform/sim/consent_dialog.hpp"
#include "platform/sim/consent_form.hpp"
#include "platform/sim/consent_form_builder.hpp"
#include "platform/sim/consent_listeners.hpp"
#include "platform/sim/consent_local_manager.hpp"
#include "platform/transform.hpp"

namespace aq {
namespace {

using Table = std::map<std::string, std::map<std::string, std::string>>;  // language -> id -> text

Table ReadLanguages() {
    std::ifstream in(std::string(AQ_SOURCE_DIR) + "/assets/Languages.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Localizator::Grid grid = Localizator::SplitCsvGrid(text.str());
    Table table;
    for (std::size_t column = 1; column < grid.size(); ++column) {
        const auto& language = grid[column][0];
        if (!language || language->empty()) {
            continue;
        }
        for (std::size_t row = 1; row < grid[column].size(); ++row) {
            if (grid[0].size() > row && grid[0][row] && grid[column][row]) {
                table[*language][*grid[0][row]] = *grid[column][row];
            }
        }
    }
    return table;
}

// The lighter text area of art/ui/window_privacy.svg (640 x 720): x 44, y 280, 552 x 280.
Rect TextAreaOf(const RectTransform* window) {
    const auto c = window->GetWorldCorners();
    const float w = c[2].x - c[0].x;
    const float h = c[2].y - c[0].y;
    return Rect{c[0].x + w * 44.0f / 640.0f, c[2].y - h * 560.0f / 720.0f, w * 552.0f / 640.0f,
                h * 280.0f / 720.0f};
}

class NoListener : public ConsentFormListener {
  public:
    void OnConsentFormLoaded() override {}
    void OnConsentFormError(const ConsentManagerError&) override {}
    void OnConsentFormOpened() override {}
    void OnConsentFormClosed(const Consent&) override {}
};

class ConsentTextFit : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        texts_ = new TextCache(renderer_);
        ASSERT_TRUE(texts_->hasFont());
    }
    static void TearDownTestSuite() {
        delete texts_;
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    static inline SDL_Surface* surface_ = nullptr;
    static inline SDL_Renderer* renderer_ = nullptr;
    static inline TextCache* texts_ = nullptr;
};

TEST_F(ConsentTextFit, EveryLanguageFitsItsLabelsAtBothPhoneSizes) {
    const Table table = ReadLanguages();
    ASSERT_GE(table.size(), 8u);
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{540, 1080}, Size{1080, 2400}}) {
        for (const auto& [language, texts] : table) {
            SCOPED_TRACE(language + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            ConsentLocalManager::Settings settings;
            settings.delaySeconds = 0.0;
            ConsentLocalManager consent(settings);
            HeadlessBackend app(size.width, size.height);
            ConsentDialogConfig config;
            const auto* lookup = &texts;
            config.texts = [lookup](std::string_view id) {
                const auto it = lookup->find(std::string(id));
                return it == lookup->end() ? std::string() : it->second;
            };
            const AdOverlays overlays =
                BuildAdOverlays(app.engine(), nullptr, &consent, {}, config);
            NoListener listener;
            std::unique_ptr<ConsentForm> form =
                consent.FormBuilder().WithListener(&listener).Build();
            form->Load();
            consent.WaitIdle();
            form->ShowAsDialog();
            app.Step();
            app.Step();
            ASSERT_TRUE(overlays.consent->dialog->activeInHierarchy());

            int labels = 0;
            for (const DrawCommand& c : app.lastFrame().commands) {
                if (c.kind != DrawKind::Text) {
                    continue;
                }
                ++labels;
                SCOPED_TRACE(c.text);
                const TextTexture t =
                    texts_->Get(c.text, c.fontSize, static_cast<int>(c.size.x), c.alignment);
                EXPECT_LE(t.width, c.size.x + 0.5f);
                EXPECT_LE(t.height, c.size.y + 0.5f);
                if (c.text == texts.at("consent_text")) {
                    const Transform* safe = overlays.consent->dialog->transform()->Find("SafeArea");
                    const Transform* window = safe ? safe->Find("Window") : nullptr;
                    ASSERT_NE(window, nullptr);
                    const Rect area = TextAreaOf(window->rectTransform());
                    // Centred up and down and across in its label, as the window draws it.
                    EXPECT_GE(c.center.y - t.height * 0.5f, area.y);
                    EXPECT_LE(c.center.y + t.height * 0.5f, area.y + area.height);
                    EXPECT_GE(c.center.x - t.width * 0.5f, area.x);
                    EXPECT_LE(c.center.x + t.width * 0.5f, area.x + area.width);
                }
            }
            EXPECT_EQ(labels, 4);  // title, text and the two captions
            form->RemoveListener();
        }
    }
}

}  // namespace
}  // namespace aq
