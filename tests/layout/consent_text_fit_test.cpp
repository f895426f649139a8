// The consent dialog in every language of the text table, at a small and a large phone
// screen, measured with the font the game draws with: each label's wrapped text fits its
// rectangle, and the body text stays on the window picture's text area.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/draw/draw_list.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/sim/ad_overlay_prefabs.hpp"
#include "platform/sim/consent_dialog.hpp"
#include "platform/services/consent_form.hpp"
#include "platform/services/consent_form_builder.hpp"
#include "platform/services/consent_listeners.hpp"
#include "platform/sim/consent_local_manager.hpp"
#include "platform/engine/transform.hpp"
#include "text_fit_fixture.hpp"

namespace aq {
namespace {

using text_fit::kPhoneSizes;
using text_fit::LanguageTable;
using text_fit::ScreenSize;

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

class ConsentTextFit : public text_fit::TextFitTest {};

TEST_F(ConsentTextFit, EveryLanguageFitsItsLabelsOnPhonesAndATablet) {
    const LanguageTable table = text_fit::ReadLanguages();
    ASSERT_GE(table.size(), 8u);
    for (const ScreenSize size : {kPhoneSizes[0], kPhoneSizes[1], text_fit::kTabletSize}) {
        for (const auto& [language, texts] : table) {
            SCOPED_TRACE(language + " at " + size.Name());
            ConsentLocalManager::Settings settings;
            settings.delaySeconds = 0.0;
            ConsentLocalManager consent(settings);
            HeadlessBackend app(size.width, size.height);
            ConsentDialogConfig config;
            config.texts = text_fit::LookupIn(texts);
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

            const DrawList& frame = app.lastFrame();
            EXPECT_EQ(frame.Count(DrawKind::Text), 4u);  // title, text and the two captions
            ExpectLabelsFit(frame, language, texts, size);
            if (const DrawCommand* c = frame.FindText(texts.at("consent_text"))) {
                const TextTexture t = Measure(*c);
                const Transform* safe = overlays.consent->dialog->transform()->Find("SafeArea");
                const Transform* window = safe ? safe->Find("Window") : nullptr;
                ASSERT_NE(window, nullptr);
                const Rect area = TextAreaOf(window->rectTransform());
                // Centred up and down and across in its label, as the window draws it.
                EXPECT_GE(c->center.y - t.height * 0.5f, area.y);
                EXPECT_LE(c->center.y + t.height * 0.5f, area.y + area.height);
                EXPECT_GE(c->center.x - t.width * 0.5f, area.x);
                EXPECT_LE(c->center.x + t.width * 0.5f, area.x + area.width);
            } else {
                ADD_FAILURE() << "the consent text is not drawn";
            }
            form->RemoveListener();
        }
    }
}

}  // namespace
}  // namespace aq
