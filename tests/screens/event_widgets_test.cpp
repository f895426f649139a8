#include <gtest/gtest.h>

#include <string>

#include "platform/engine/event_channel.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "screens/button_disabler.hpp"
#include "screens/hint_count_badge.hpp"
#include "screens/menu_manager.hpp"
#include "screens/screens_prefabs.hpp"
#include "screens/text_updater.hpp"
#include "screens_fixture.hpp"

namespace aq::test {
namespace {

using Events = GameTypes::Events;

class EventWidgetsTest : public ScreensTest {
  protected:
    // A label showing `sceneText` that follows `event`.
    Text* Label(Events event, const std::string& sceneText = "scene") {
        GameObject* object = engine().CreateObject("Label", Canvas());
        object->AddComponent<RectTransform>();
        Text* text = object->AddComponent<Text>();
        text->text = sceneText;
        object->AddComponent<TextUpdater>(event);
        return text;
    }
    Button* DisabledOn(Events event) {
        GameObject* object = engine().CreateObject("Button", Canvas());
        object->AddComponent<RectTransform>();
        Button* button = object->AddComponent<Button>();
        object->AddComponent<ButtonDisabler>(event);
        return button;
    }
    static void Broadcast(Events event, const std::string& argument) {
        EventChannel::Instance().Broadcast(Name(event), argument);
    }
    static void Broadcast(Events event) { EventChannel::Instance().Broadcast(Name(event)); }
};

TEST_F(EventWidgetsTest, ALabelHearsOnlyBroadcastsAfterItWasCreated) {
    Broadcast(Events::UPDATE_LEVELS_NUMBER_TEXT, "7");
    Text* label = Label(Events::UPDATE_LEVELS_NUMBER_TEXT);
    EXPECT_EQ(label->text, "scene");
    Broadcast(Events::UPDATE_QUESTIONS_TEXT, "3");  // another event
    EXPECT_EQ(label->text, "scene");
    Broadcast(Events::UPDATE_LEVELS_NUMBER_TEXT, "8");
    EXPECT_EQ(label->text, "8");
}

TEST_F(EventWidgetsTest, TwoLabelsOnOneEventBothChange) {
    Text* a = Label(Events::UPDATE_QUESTIONS_TEXT);
    Text* b = Label(Events::UPDATE_QUESTIONS_TEXT);
    Broadcast(Events::UPDATE_QUESTIONS_TEXT, "5");
    EXPECT_EQ(a->text, "5");
    EXPECT_EQ(b->text, "5");
}

TEST_F(EventWidgetsTest, TheHintCountLabelShowsPlusAtZeroAndTheCountAbove) {
    TopBar bar = BuildTopBar(engine(), Canvas(), TopBarConfig{});
    auto* levels = engine().CreateObject("LevelManager")->AddComponent<LevelManager>();
    struct Case {
        int count;
        const char* shown;
    };
    for (const Case c : {Case{0, "+"}, Case{1, "1"}, Case{12, "12"}, Case{0, "+"}}) {
        levels->SetQuestions(c.count);
        EXPECT_EQ(bar.hintCountLabel->text, c.shown);
    }
    // A negative count is not announced.
    levels->SetQuestions(-1);
    EXPECT_EQ(bar.hintCountLabel->text, "+");

    Broadcast(Events::UPDATE_LEVELS_NUMBER_TEXT, "42");
    EXPECT_EQ(bar.levelNumberLabel->text, "42");
    app_.Step();
    EXPECT_NE(app_.lastFrame().FindText("42"), nullptr);
    EXPECT_NE(app_.lastFrame().FindText("+"), nullptr);
}

TEST_F(EventWidgetsTest, TheBadgeShowsCountsUpToNineHundredNinetyNineAndAPlusAbove) {
    TopBar bar = BuildTopBar(engine(), Canvas(), TopBarConfig{});
    auto* levels = engine().CreateObject("LevelManager")->AddComponent<LevelManager>();
    const RectTransform* badge =
        bar.hintCountLabel->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    ASSERT_NE(badge, nullptr);
    struct Case {
        int count;
        const char* shown;
    };
    float lastSide = 0.0f;
    float lastFont = 1e9f;
    for (const Case c : {Case{4, "4"}, Case{12, "12"}, Case{999, "999"}, Case{1000, "999+"},
                         Case{5000, "999+"}, Case{INT32_MAX, "999+"}}) {
        SCOPED_TRACE(c.count);
        levels->SetQuestions(c.count);
        EXPECT_EQ(bar.hintCountLabel->text, c.shown);
        // The count the game keeps is whole; only the badge shortens it.
        EXPECT_EQ(levels->questions(), c.count);
        // Longer texts: a circle no smaller, a font no larger.
        const float side = badge->sizeDelta().x;
        EXPECT_FLOAT_EQ(badge->sizeDelta().y, side);
        EXPECT_GE(side, lastSide);
        EXPECT_LE(bar.hintCountLabel->fontSize, lastFont);
        lastSide = side;
        lastFont = bar.hintCountLabel->fontSize;
    }
    levels->SetQuestions(3);
    EXPECT_EQ(bar.hintCountLabel->text, "3");
    EXPECT_FLOAT_EQ(badge->sizeDelta().x, TopBarConfig{}.badge.size.x);
    EXPECT_FLOAT_EQ(bar.hintCountLabel->fontSize, TopBarConfig{}.badgeFontSize);
}

TEST(HintCountBadgeText, OnlyCountsAboveTheMostShownAreShortened) {
    const struct {
        const char* announced;
        const char* shown;
    } cases[] = {
        {"+", "+"},       {"7", "7"},           {"999", "999"},           {"1000", "999+"},
        {"0999", "0999"}, {"00001000", "999+"}, {"123456789012", "999+"}, {"12a4", "12a4"}};
    for (const auto& c : cases) {
        EXPECT_EQ(HintCountBadge::Shown(c.announced), c.shown) << c.announced;
    }
}

TEST_F(EventWidgetsTest, ADisabledButtonStaysDisabled) {
    Button* button = DisabledOn(Events::SHOW_QUESTION_AD);
    Broadcast(Events::SHOW_QUESTION_AD, "with an argument");  // the other shape
    EXPECT_TRUE(button->interactable);
    Broadcast(Events::SHOW_QUESTION_AD);
    EXPECT_FALSE(button->interactable);
    Broadcast(Events::UPDATE_QUESTIONS_TEXT, "3");
    Broadcast(Events::SHOW_QUESTION_AD);
    EXPECT_FALSE(button->interactable);
    // Only something outside makes it usable again.
    button->interactable = true;
    EXPECT_TRUE(button->interactable);
}

TEST_F(EventWidgetsTest, DestroyedWidgetsIgnoreLaterBroadcasts) {
    Text* kept = Label(Events::UPDATE_LEVELS_NUMBER_TEXT);
    Text* gone = Label(Events::UPDATE_LEVELS_NUMBER_TEXT);
    Button* goneButton = DisabledOn(Events::SHOW_QUESTION_AD);
    engine().Destroy(gone->gameObject());
    engine().Destroy(goneButton->gameObject());
    app_.Step();
    Broadcast(Events::UPDATE_LEVELS_NUMBER_TEXT, "9");
    Broadcast(Events::SHOW_QUESTION_AD);
    EXPECT_EQ(kept->text, "9");
}

TEST_F(EventWidgetsTest, AskingForAVideoLocksTheWatchButtonAndClosesTheOffer) {
    auto* menu = engine().CreateObject("Menu")->AddComponent<MenuManager>();
    HintOfferPanel offer = BuildHintOfferPanel(engine(), Canvas(), HintOfferConfig{}, menu);
    menu->OpenMenu(offer.root);
    app_.Step();
    app_.Tap(CentreOf(offer.watchButton->rectTransform()));
    EXPECT_FALSE(offer.root->activeSelf());
    EXPECT_FALSE(offer.watchButton->interactable);

    menu->OpenMenu(offer.root);
    app_.Step();
    EXPECT_FALSE(offer.watchButton->interactable);
    app_.Tap(CentreOf(offer.closeButton->rectTransform()));
    EXPECT_FALSE(offer.root->activeSelf());
    EXPECT_TRUE(app_.log().Contains("close menu - QuestionOffer"));
}

}  // namespace
}  // namespace aq::test
