#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_rewarded_video.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/ui/button.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "play_fixture.hpp"
#include "screens/menu_manager.hpp"

namespace aq {
namespace {

using testing_play::EventLog;
using testing_play::PlayTest;

class HintsTest : public PlayTest {
  protected:
    void TapHintButton() {
        const auto corners = scene_.hintButton->rectTransform()->GetWorldCorners();
        const Vector2 centre = ((corners[0] + corners[2]) * 0.5f).xy();
        ASSERT_EQ(app_.engine().HitTest(centre).control, scene_.hintButton);
        app_.Tap(centre);
        app_.Advance(0.25f);
    }
    std::vector<int32_t> NetworkTurns() {
        std::vector<int32_t> turns;
        for (const Vector2& c : NetworkCells()) {
            turns.push_back(Tile(static_cast<int>(c.x), static_cast<int>(c.y))->rotatedAngle);
        }
        return turns;
    }
};

TEST_F(HintsTest, LastHintTurnsFourTilesInHintOrderStoresZeroAndShowsPlus) {
    prefs_.SetInt(SaverLoader::kQuestionsKey, 1);
    // A wide level, so that more than four network tiles start scrambled.
    for (int i = 0; i < 20; ++i) {
        Start(400);
        int scrambled = 0;
        for (int32_t t : NetworkTurns()) {
            scrambled += (t != 0 && t != -360) ? 1 : 0;
        }
        if (scrambled > 4) {
            break;
        }
    }
    const std::vector<int32_t> before = NetworkTurns();
    std::vector<std::string> order;
    const std::vector<GameObject*> fountainsBefore = level().fountainesList;
    level().onQuestionZero.AddListener([&] { order.push_back("zero"); });
    level().onQuestion.AddListener([&] {
        order.push_back("question");
        // Both hooks run before the water check of the hint.
        order.push_back(level().fountainesList == fountainsBefore ? "before the check"
                                                                  : "after the check");
    });
    EventLog label(Name(GameTypes::Events::UPDATE_QUESTIONS_TEXT));

    ASSERT_NO_FATAL_FAILURE(TapHintButton());

    // The first four scrambled tiles of the hint order are back at 0, the rest untouched.
    const std::vector<int32_t> after = NetworkTurns();
    int turned = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool wasScrambled = before[i] != 0 && before[i] != -360;
        if (wasScrambled && turned < 4) {
            EXPECT_EQ(after[i], 0) << i;
            ++turned;
        } else {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    EXPECT_EQ(turned, 4);
    EXPECT_EQ(level().questions(), 0);
    EXPECT_EQ(prefs_.GetInt(SaverLoader::kQuestionsKey), 0);
    EXPECT_EQ(label.texts, std::vector<std::string>{"+"});
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "question", "before the check"}));

    // With none left the button opens the offer and changes nothing else.
    EXPECT_FALSE(scene_.questionOffer->activeSelf());
    ASSERT_NO_FATAL_FAILURE(TapHintButton());
    EXPECT_TRUE(scene_.questionOffer->activeSelf());
    EXPECT_EQ(NetworkTurns(), after);
    EXPECT_EQ(level().questions(), 0);
}

TEST_F(HintsTest, HintsSolveTheLevelInTheirOwnCheck) {
    prefs_.SetInt(SaverLoader::kQuestionsKey, 50);
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(3));
    int completions = 0;
    level().onCompleteLevel.AddListener([&] { ++completions; });
    int used = 0;
    while (!level().levelComplete && used < 20) {
        ASSERT_NO_FATAL_FAILURE(TapHintButton());
        ++used;
    }
    EXPECT_TRUE(level().levelComplete);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(level().questions(), 50 - used);
    EXPECT_TRUE(LevelManager::pipeHoles.empty());
}

TEST_F(HintsTest, AHintWithNothingToTurnStillCostsOneAndChecks) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(5));
    // Every network tile back in place (once solved, the completion window covers the field).
    for (const Vector2& c : NetworkCells()) {
        PipeBehaviour* tile = Tile(static_cast<int>(c.x), static_cast<int>(c.y));
        if (Scrambled(*tile)) {
            tile->RotatePipeToZero();
        }
    }
    level().CheckLevelComplete();
    ASSERT_TRUE(level().levelComplete);
    int completions = 0;
    level().onCompleteLevel.AddListener([&] { ++completions; });
    const std::vector<int32_t> before = NetworkTurns();
    level().Question();
    EXPECT_EQ(NetworkTurns(), before);
    EXPECT_EQ(level().questions(), 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(HintsTest, AWatchedVideoAddsThreeHints) {
    prefs_.SetInt(SaverLoader::kQuestionsKey, 0);
    Start(4);
    EventLog label(Name(GameTypes::Events::UPDATE_QUESTIONS_TEXT));
    // The service calls back on its own thread; the hook runs on the next frame.
    scene_.rewardedVideo->OnRewardedVideoFinished(1.0, "hints");
    EXPECT_EQ(level().questions(), 0);
    app_.Step();
    EXPECT_EQ(level().questions(), 3);
    EXPECT_EQ(prefs_.GetInt(SaverLoader::kQuestionsKey), 3);
    EXPECT_EQ(label.texts, std::vector<std::string>{"3"});
}

// However many videos were watched, the count never wraps round to a negative one.
TEST_F(HintsTest, AVideoAtTheLargestCountKeepsIt) {
    prefs_.SetInt(SaverLoader::kQuestionsKey, INT32_MAX - 1);
    Start(4);
    ASSERT_EQ(level().questions(), INT32_MAX - 1);
    level().QuestionAdComplete();
    EXPECT_EQ(level().questions(), INT32_MAX);
    level().QuestionAdComplete();
    EXPECT_EQ(prefs_.GetInt(SaverLoader::kQuestionsKey), INT32_MAX);
}

TEST_F(HintsTest, OfferButtonAsksForTheVideoAndClosesTheOffer) {
    int asked = 0;
    EventChannel::Instance().Subscribe(Name(GameTypes::Events::SHOW_QUESTION_AD), [&] { ++asked; });
    scene_.questionOffer->SetActive(true);
    scene_.menuManager->QuestionShopButtonClick(scene_.questionOffer);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(scene_.questionOffer->activeSelf());
}

}  // namespace
}  // namespace aq
