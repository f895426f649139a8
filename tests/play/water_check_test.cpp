#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "persistence/saver_loader.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play_fixture.hpp"

namespace aq {
namespace {

using testing_play::EventLog;
using testing_play::PlayTest;

class WaterCheckTest : public PlayTest {};

TEST_F(WaterCheckTest, SolvedByTapsStoresTheStarAndCompletesOncePerSolvingCheck) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(12));
    int completions = 0;
    level().onCompleteLevel.AddListener([&] { ++completions; });
    // A start that came out solved has stored the star already.
    prefs_.Erase("StarsInLevelCount12");
    EXPECT_EQ(SaverLoader::GetStarsCount(12), -1);

    const int taps = SolveByTaps();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(taps, 0);
    EXPECT_TRUE(level().levelComplete);
    EXPECT_TRUE(LevelManager::pipeHoles.empty());
    EXPECT_EQ(level().endComplete, level().createLevel()->ends);
    EXPECT_EQ(prefs_.GetInt("StarsInLevelCount12"), 1);
    EXPECT_EQ(completions, 1) << "only the tap that solved it completes";

    // A tap on a decoy the water does not reach checks again and completes again.
    const std::vector<Vector2> network = NetworkCells();
    PipeBehaviour* decoy = nullptr;
    for (auto& [cell, tile] : level().pipesList) {
        if (std::find(network.begin(), network.end(), cell) == network.end()) {
            decoy = tile;
            break;
        }
    }
    ASSERT_NE(decoy, nullptr);
    for (const Pipe& p : decoy->pipeBlock->pipesList) {
        ASSERT_EQ(std::count(level().checkedPipes.begin(), level().checkedPipes.end(), &p), 0);
    }
    // The completion window covers the field; once it is closed the field takes taps again.
    scene_.complete.root->SetActive(false);
    // The completion window may cover the field by now; the tile's tap control is what a tap
    // reaches.
    decoy->GetComponent<TapControl>()->onClick.Invoke();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(prefs_.GetInt("StarsInLevelCount12"), 1);
}

// Every pipe slot as the last water check left it: wet ones in the water colour with their
// shape's wet picture, dry ones white with the dry picture, the source with its own picture
// either way. Answers how many slots are wet.
int ExpectPicturesFollowTheWater(LevelManager& level) {
    int wet = 0;
    for (auto& [cell, tile] : level.pipesList) {
        const PipeBehaviour::SpriteType* pictures = tile->sprites.Find(tile->pipeType);
        if (!pictures) {
            ADD_FAILURE() << "no pictures for " << Name(tile->pipeType);
            continue;
        }
        for (std::size_t i = 0; i < tile->pipeBlock->pipesList.size(); ++i) {
            const Pipe* pipe = &tile->pipeBlock->pipesList[i];
            const bool isWet =
                std::count(level.checkedPipes.begin(), level.checkedPipes.end(), pipe) > 0;
            wet += isWet ? 1 : 0;
            const SpriteRenderer& shown = *tile->spritesGraphic[i];
            EXPECT_EQ(shown.color, isWet ? level.pipeColor() : Color::white());
            const bool source = cell == level.createLevel()->startPos && i == 0;
            const std::string expected =
                source ? testing_play::Config().startPicture
                       : (isWet ? pictures->wetSprite.at(i) : pictures->sprite.at(i)).name;
            EXPECT_EQ(shown.sprite.name, expected)
                << Name(tile->pipeType) << " at (" << cell.x << ", " << cell.y << ") slot " << i
                << (isWet ? " wet" : " dry");
        }
    }
    return wet;
}

TEST_F(WaterCheckTest, WetPipesTakeTheWaterColourAndTheirWetPicturesAndDryOnesAreWhite) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(40));
    EXPECT_GE(ExpectPicturesFollowTheWater(level()), 1) << "the start cell's pipe is always wet";
    const auto& palette = level().pipeColors();
    EXPECT_NE(std::find(palette.begin(), palette.end(), level().pipeColor()), palette.end());

    // Taps wet and dry pipes again: a full turn of each tile of the network in turn, then on
    // into its place so that water reaches the next one, with a check after every tap; then a
    // solve and a restart. (Full turns alone change nothing while the source points away.)
    int changes = 0;
    int wetBefore = ExpectPicturesFollowTheWater(level());
    const std::vector<Vector2> network = NetworkCells();
    for (std::size_t n = 0; n < 6 && n < network.size(); ++n) {
        PipeBehaviour* tile = level().pipesList.at(network[n]);
        for (int tap = 0; (tap < 4 || Scrambled(*tile)) && !level().levelComplete; ++tap) {
            TapTile(*tile);
            const int wetNow = ExpectPicturesFollowTheWater(level());
            changes += wetNow != wetBefore ? 1 : 0;
            wetBefore = wetNow;
        }
    }
    EXPECT_GT(changes, 0) << "no tap changed which pipes are wet";
    SolveByTaps();
    ASSERT_FALSE(HasFatalFailure());
    ExpectPicturesFollowTheWater(level());
    level().StartLevel(40);
    ExpectPicturesFollowTheWater(level());
}

TEST_F(WaterCheckTest, FountainsSitAtTheMiddleOfEachOpenSidePointingOut) {
    // A scramble can close the water in without an open end; start until it has some.
    int starts = 0;
    do {
        Start(200);
    } while (LevelManager::pipeHoles.empty() && ++starts < 50);
    const auto& holes = LevelManager::pipeHoles;
    ASSERT_FALSE(holes.empty());
    ASSERT_EQ(level().fountainesList.size(), holes.size());
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const Transform* t = level().fountainesList[i]->transform();
        EXPECT_EQ(t->parent(), scene_.blocksContainer);
        const Vector3 expected{holes[i].position.x + 0.5f * holes[i].direction.x,
                               holes[i].position.y + 0.5f * holes[i].direction.y, 0.0f};
        EXPECT_EQ(t->localPosition(), expected) << i;
        const Vector3 up = t->localRotation().Apply({0.0f, 1.0f, 0.0f});
        EXPECT_NEAR(up.x, holes[i].direction.x, 1e-5f) << i;
        EXPECT_NEAR(up.y, holes[i].direction.y, 1e-5f) << i;
    }

    // The next check replaces them all.
    std::vector<GameObject*> old = level().fountainesList;
    level().CheckLevelComplete();
    for (GameObject* f : old) {
        EXPECT_TRUE(f->destroyed());
    }
    EXPECT_EQ(level().fountainesList.size(), LevelManager::pipeHoles.size());
}

// A scramble that happens to leave the network solved completes the level during the start,
// before the level number goes out and before the start hook.
TEST_F(WaterCheckTest, ScrambleThatLeavesTheFieldSolvedCompletesDuringTheStart) {
    std::vector<std::string> order;
    EventChannel::Instance().Subscribe(Name(GameTypes::Events::UPDATE_LEVELS_NUMBER_TEXT),
                                       [&](const std::string&) { order.push_back("number"); });
    level().onCompleteLevel.AddListener([&] { order.push_back("complete"); });
    level().onStartLevel.AddListener([&] { order.push_back("start"); });
    bool solvedStart = false;
    for (int i = 0; i < 4000 && !solvedStart; ++i) {
        order.clear();
        Start(1);
        solvedStart = level().levelComplete;
    }
    ASSERT_TRUE(solvedStart) << "no start of level 1 came out solved";
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "number", "start"}));
    EXPECT_EQ(prefs_.GetInt("StarsInLevelCount1"), 1);
}

TEST_F(WaterCheckTest, CompletionSetsOffTheFireworks) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(2));
    const auto fireworks = [&] {
        int n = 0;
        for (GameObject* o : app_.engine().Objects()) {
            n += o->name() == "Firework" ? 1 : 0;
        }
        return n;
    };
    // A start that came out solved has set off its own already.
    const int before = fireworks();
    SolveByTaps();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(fireworks() - before, testing_play::Config().fireworkCount);
    for (GameObject* o : app_.engine().Objects()) {
        if (o->name() == "Firework") {
            const Vector3 p = o->transform()->position();
            EXPECT_LE(std::fabs(p.x), 5.0f);
            EXPECT_LE(std::fabs(p.y), 2.0f);
        }
    }
}

}  // namespace
}  // namespace aq
