/*
 * Checks which analytics event each StatsReporter call produces, comparing the event name, keys
 * and values exactly. Tests create the reporter through the fixture, run at least one frame so
 * that its one-off main menu report goes out, and read what analytics_ recorded. The level number
 * reaches the reporter through the static LevelManager::currentLevelNumber, so a test sets it
 * before the call rather than passing it in.
 */
#include "services/stats_reporter.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/level_manager.hpp"
#include "services/game_button.hpp"
#include "services/share_button.hpp"
#include "services_fixture.hpp"

namespace aq {
namespace {

class StatsReporterTest : public ServicesFixture {
  protected:
    // The level number is static and outlives the fixture. Resetting it in the destructor keeps it
    // from leaking into the next test, even when a failed ASSERT leaves the test body early.
    ~StatsReporterTest() override { LevelManager::currentLevelNumber = 0; }
};

TEST_F(StatsReporterTest, SendsTheMainMenuReportOnItsFirstFrameOnly) {
    Make<StatsReporter>();
    // Creating the reporter sends nothing by itself; the event needs a frame. Running three frames
    // and finding one event shows that it is not repeated.
    EXPECT_TRUE(analytics_.events().empty());
    app().Frames(3);
    ASSERT_EQ(analytics_.events().size(), 1u);
    EXPECT_EQ(analytics_.events()[0], (AnalyticsEvent{"Сцена", {{"Главное меню", "Открыто"}}}));
}

TEST_F(StatsReporterTest, EachReportSendsItsNameKeysAndValuesInOrder) {
    StatsReporter* reporter = Make<StatsReporter>();
    // Uses up the main menu report, so that the rows below see only the event they ask for.
    app().Step();
    ShareButton vk;
    vk.shareType = ShareButton::ShareType::Vkontakte;
    ShareButton mail;
    mail.shareType = ShareButton::ShareType::Mail;
    GameButton gameButton;
    gameButton.gameUrl = "market://details?id=org.example.other";

    // The level appears in two shapes: inside the key for a start or completion ("Уровень: 12"),
    // and as the value under the plain key "Уровень" for hints and ad taps ("7"). Rows whose event
    // carries no level just use 1. The lambdas capture by reference, so they must run while the
    // reporter and buttons above are alive.
    const struct {
        const char* what;
        int level;
        std::function<void()> report;
        AnalyticsEvent expected;
    } cases[] = {
        {"level 1 started",
         1,
         [&] { reporter->StartLevel(); },
         {"Сцена", {{"Уровень: 1", "Начат"}}}},
        {"level 12 completed",
         12,
         [&] { reporter->LevelComplete(); },
         {"Сцена", {{"Уровень: 12", "Пройден"}}}},
        {"a hint on level 7",
         7,
         [&] { reporter->LevelQuestionUse(); },
         {"Подсказка использована", {{"Уровень", "7"}}}},
        {"a hint earned on level 9",
         9,
         [&] { reporter->LevelAdQuestion(); },
         {"Подсказка за рекламу", {{"Уровень", "9"}}}},
        {"a banner tap on level 3",
         3,
         [&] { reporter->BannerClick(); },
         {"Щелчок по рекламе", {{"Уровень", "3"}, {"Тип", "Баннер"}}}},
        {"an interstitial tap on level 40",
         40,
         [&] { reporter->InterstitialClick(); },
         {"Щелчок по рекламе", {{"Уровень", "40"}, {"Тип", "Полноэкранная"}}}},
        {"a Vkontakte share",
         1,
         [&] { reporter->SocialButtonClick(vk); },
         {"Поделиться", {{"Соц. сеть: ", "Vkontakte"}}}},
        {"a Mail share",
         1,
         [&] { reporter->SocialButtonClick(mail); },
         {"Поделиться", {{"Соц. сеть: ", "Mail"}}}},
        {"a labelled button",
         1,
         [&] { reporter->ButtonClick("Меню"); },
         {"Кнопка", {{"Нажата", "Меню"}}}},
        {"an empty label", 1, [&] { reporter->ButtonClick(""); }, {"Кнопка", {{"Нажата", ""}}}},
        {"the first question",
         1,
         [&] { reporter->Vote1("Да"); },
         {"Голосование", {{"Понравилась игра?", "Да"}}}},
        {"the second question",
         1,
         [&] { reporter->Vote2("Позже"); },
         {"Голосование", {{"Хотите оценить игру?", "Позже"}}}},
        {"a game button",
         1,
         [&] { reporter->GameButtonClick(gameButton); },
         {"Выход из игры", {{"Игра", "market://details?id=org.example.other"}}}},
        {"the privacy answer",
         1,
         [&] { reporter->PrivacyPolicy("True"); },
         {"Политика конфиденциальности", {{"Согласие", "True"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous row's event, and on the first pass the main menu one, so a size of 1
        // counts this report alone.
        analytics_.Clear();
        LevelManager::currentLevelNumber = c.level;
        c.report();
        // Has to be an ASSERT, because the next line reads element 0 and an empty list has none.
        ASSERT_EQ(analytics_.events().size(), 1u);
        EXPECT_EQ(analytics_.events()[0], c.expected);
    }
}

TEST_F(StatsReporterTest, ReadsTheLevelNumberAtTheMomentOfEachReport) {
    StatsReporter* reporter = Make<StatsReporter>();
    app().Step();
    analytics_.Clear();
    // One reporter sends both events with no frame between them. A level number cached at creation
    // or at the first frame would give the same key twice instead of 4 and then 5.
    LevelManager::currentLevelNumber = 4;
    reporter->StartLevel();
    LevelManager::currentLevelNumber = 5;
    reporter->StartLevel();
    ASSERT_EQ(analytics_.events().size(), 2u);
    EXPECT_EQ(analytics_.events()[0].params[0].first, "Уровень: 4");
    EXPECT_EQ(analytics_.events()[1].params[0].first, "Уровень: 5");
}

}  // namespace
}  // namespace aq
