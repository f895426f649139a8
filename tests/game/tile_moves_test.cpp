// Lock, undo and the turn count through the real scene: a long press or a right click locks a
// tile against taps, a hint unlocks it; undo turns the player's taps back in reverse order but
// never a hint's, and completes the level when it solves it; the completion window counts
// every tap; the top bar's ends counter follows every water check.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/stored_keys_of_game.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/fewest_turns.hpp"
#include "puzzle/water_flood.hpp"
#include "scene_fixture.hpp"

namespace aq::test {
namespace {

using Type = GameTypes::PipeType;

class TileMovesTest : public SceneTest {
  protected:
    // Starts the level on the game screen, as its level button would.
    void Play(int number) {
        level().StartLevel(number);
        scene_.selection.onLevelButtonClick->Invoke();
        app_.Step();
        ASSERT_FALSE(level().levelComplete);
    }

    Vector2 PointOf(const PipeBehaviour* tile) {
        return scene_.pipeCamera->WorldToScreenPoint(tile->thisTransform->position()).xy();
    }
    void TapTile(const PipeBehaviour* tile) {
        ASSERT_EQ(app_.engine().HitTest(PointOf(tile)).tap, tile->GetComponent<TapControl>());
        app_.Tap(PointOf(tile));
        app_.Advance(0.15f);
    }
    void LongPress(const PipeBehaviour* tile) {
        app_.PointerDown(PointOf(tile));
        app_.Advance(0.5f);
        app_.PointerUp(PointOf(tile));
        app_.Step();
    }

    static bool Scrambled(const PipeBehaviour* t) {
        return t->rotatedAngle != 0 && t->rotatedAngle != -360;
    }
    // The network's tiles in hint order, each once.
    std::vector<PipeBehaviour*> Network() {
        std::vector<PipeBehaviour*> tiles;
        for (const Vector2& c : level().createLevel()->pipesListToCheck) {
            PipeBehaviour* t = Tile(c);
            if (t && std::find(tiles.begin(), tiles.end(), t) == tiles.end()) {
                tiles.push_back(t);
            }
        }
        return tiles;
    }
    // A tile whose every quarter turn changes where it opens.
    static bool Lopsided(const PipeBehaviour* t) {
        return t->pipeType == Type::ROUND || t->pipeType == Type::THREE_PIPES;
    }
    // The network's first two lopsided tiles.
    std::vector<PipeBehaviour*> TwoLopsided() {
        std::vector<PipeBehaviour*> lopsided;
        for (PipeBehaviour* t : Network()) {
            if (Lopsided(t) && lopsided.size() < 2) {
                lopsided.push_back(t);
            }
        }
        return lopsided;
    }
    void TapIntoPlace(PipeBehaviour* tile) {
        while (Scrambled(tile)) {
            TapTile(tile);
        }
    }
    void Undo() { Tap(scene_.topBar.undoButton); }
};

TEST_F(TileMovesTest, ALockedTileIgnoresTapsAndAHintUnlocksIt) {
    Play(300);
    PipeBehaviour* first = nullptr;
    for (PipeBehaviour* t : Network()) {
        if (Scrambled(t)) {
            first = t;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    const int32_t angle = first->rotatedAngle;

    LongPress(first);
    ASSERT_TRUE(first->locked());
    EXPECT_TRUE(first->lockMark->activeInHierarchy());
    EXPECT_EQ(first->rotatedAngle, angle) << "the long press is no tap";
    TapTile(first);
    EXPECT_EQ(first->rotatedAngle, angle);
    EXPECT_EQ(level().moves.turns(), 0);

    // The hint turns the first scrambled tile of its order, locked or not, and unlocks it.
    Tap(scene_.topBar.hintButton);
    app_.Advance(0.3f);
    EXPECT_FALSE(first->locked());
    EXPECT_FALSE(first->lockMark->activeInHierarchy());
    EXPECT_FALSE(Scrambled(first));
}

TEST_F(TileMovesTest, ARightClickAndTheLKeyLockAndUnlockAndALevelStartClearsLocks) {
    Play(300);
    PipeBehaviour* tile = Network().front();
    app_.PointerSecondary(PointOf(tile));
    app_.Step();
    EXPECT_TRUE(tile->locked());
    app_.PointerSecondary(PointOf(tile));
    app_.Step();
    EXPECT_FALSE(tile->locked());

    // The keyboard frame starts on the start cell, which is the network's first tile.
    Key(Key::Right);
    Key(Key::Left);
    Key(Key::L);
    const Vector2Int f = scene_.keyboard->fieldFocus();
    PipeBehaviour* framed = Tile({static_cast<float>(f.x), static_cast<float>(f.y)});
    ASSERT_NE(framed, nullptr);
    EXPECT_TRUE(framed->locked());

    level().RestartLevel();
    app_.Step();
    for (PipeBehaviour* t : Network()) {
        EXPECT_FALSE(t->locked());
    }
}

TEST_F(TileMovesTest, UndoTurnsTheLastTapsBackInReverseOrder) {
    Play(300);
    const std::vector<PipeBehaviour*> lopsided = TwoLopsided();
    ASSERT_EQ(lopsided.size(), 2u);
    PipeBehaviour* a = lopsided[0];
    PipeBehaviour* b = lopsided[1];
    const int32_t a0 = a->rotatedAngle;
    const int32_t b0 = b->rotatedAngle;
    EXPECT_FALSE(scene_.topBar.undoButton->interactable) << "nothing to undo yet";

    TapTile(a);
    const int32_t a1 = a->rotatedAngle;
    TapTile(b);
    TapTile(a);
    ASSERT_EQ(level().moves.turns(), 3);

    Undo();
    app_.Advance(0.15f);
    EXPECT_EQ(a->rotatedAngle % 360, a1 % 360);
    EXPECT_NEAR(std::fmod(a->thisTransform->localRotation().z - a1, 360.0f), 0.0f, 0.01f)
        << "the picture follows the model";
    EXPECT_EQ(b->rotatedAngle % 360, (b0 - 90) % 360);
    Undo();
    EXPECT_EQ(b->rotatedAngle % 360, b0 % 360);
    Undo();
    EXPECT_EQ(a->rotatedAngle % 360, a0 % 360);
    EXPECT_FALSE(scene_.topBar.undoButton->interactable);
    EXPECT_EQ(level().moves.turns(), 3) << "undo does not lower the count";
    Key(Key::Undo);
    EXPECT_EQ(a->rotatedAngle % 360, a0 % 360) << "nothing is left to undo";
}

TEST_F(TileMovesTest, UndoNeverTurnsBackAHintAndCompletesTheLevelWhenItSolvesIt) {
    Play(300);
    const std::vector<PipeBehaviour*> network = Network();
    // The target: the last lopsided tile of the hint order; four scrambled lopsided tiles
    // before it are left for a hint to turn.
    std::size_t t = network.size();
    for (std::size_t i = network.size(); i-- > 0;) {
        if (Lopsided(network[i])) {
            t = i;
            break;
        }
    }
    ASSERT_LT(t, network.size());
    std::vector<PipeBehaviour*> forTheHint;
    for (std::size_t i = 0; i < t && forTheHint.size() < 4; ++i) {
        if (Lopsided(network[i]) && Scrambled(network[i])) {
            forTheHint.push_back(network[i]);
        }
    }
    ASSERT_EQ(forTheHint.size(), 4u);
    for (std::size_t i = 0; i < network.size(); ++i) {
        if (i != t &&
            std::find(forTheHint.begin(), forTheHint.end(), network[i]) == forTheHint.end()) {
            TapIntoPlace(network[i]);
        }
    }
    PipeBehaviour* target = network[t];
    TapIntoPlace(target);
    ASSERT_FALSE(level().levelComplete);

    // One turn past its place, then the hint sets the other four right.
    TapTile(target);
    Tap(scene_.topBar.hintButton);
    app_.Advance(0.3f);
    for (const PipeBehaviour* h : forTheHint) {
        EXPECT_FALSE(Scrambled(h));
    }
    ASSERT_FALSE(level().levelComplete);

    Undo();
    EXPECT_TRUE(level().levelComplete) << "the undo put the last tile in place";
    for (const PipeBehaviour* h : forTheHint) {
        EXPECT_FALSE(Scrambled(h)) << "the hint's turns stay";
    }
}

TEST_F(TileMovesTest, TheCompletionWindowCountsEveryTap) {
    Play(3);
    // A tap undone still counts.
    PipeBehaviour* first = Network().front();
    TapTile(first);
    Undo();
    int taps = 1;
    for (PipeBehaviour* tile : Network()) {
        while (Scrambled(tile) && !level().levelComplete) {
            TapTile(tile);
            ++taps;
        }
    }
    ASSERT_TRUE(level().levelComplete);
    EXPECT_EQ(level().moves.turns(), taps);
    EXPECT_EQ(scene_.complete.turnsLabel->text, "Solved in " + std::to_string(taps) +
                                                    " turns \u00b7 fewest " +
                                                    std::to_string(level().fewestTurns()));
}

TEST_F(TileMovesTest, RedoTurnsAgainWhatUndoTookBackUntilANewTurn) {
    Play(300);
    const std::vector<PipeBehaviour*> lopsided = TwoLopsided();
    ASSERT_EQ(lopsided.size(), 2u);
    PipeBehaviour* a = lopsided[0];
    PipeBehaviour* b = lopsided[1];
    Button* redo = scene_.topBar.redoButton;
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(redo->interactable) << "nothing undone yet";

    TapTile(a);
    TapTile(b);
    TapTile(a);
    const int32_t a3 = a->rotatedAngle;
    const int32_t b3 = b->rotatedAngle;
    const std::string ends = scene_.topBar.endsLabel->text;
    Undo();
    Undo();
    Undo();
    app_.Step();
    EXPECT_TRUE(redo->interactable);

    // Three steps back, three forward, by the button and both keys: the field as before.
    Tap(redo);
    app_.Advance(0.15f);
    Key(Key::Redo);
    app_.Advance(0.15f);
    EXPECT_TRUE(scene_.topBar.undoButton->interactable) << "what was redone can be undone";
    Key(Key::Redo);
    app_.Advance(0.15f);
    EXPECT_EQ(a->rotatedAngle % 360, a3 % 360);
    EXPECT_EQ(b->rotatedAngle % 360, b3 % 360);
    EXPECT_NEAR(std::fmod(a->thisTransform->localRotation().z - a3, 360.0f), 0.0f, 0.01f)
        << "the picture follows the model";
    EXPECT_EQ(scene_.topBar.endsLabel->text, ends) << "the water was checked again";
    EXPECT_EQ(level().moves.turns(), 3) << "a redo is no new turn";
    app_.Step();
    EXPECT_FALSE(redo->interactable) << "all redone";
    Key(Key::Redo);
    EXPECT_EQ(a->rotatedAngle % 360, a3 % 360) << "nothing is left to redo";

    // A new turn after an undo clears what could be redone; so does a hint.
    Undo();
    TapTile(b);
    app_.Step();
    EXPECT_FALSE(redo->interactable);
    Key(Key::Redo);
    EXPECT_EQ(a->rotatedAngle % 360, (a3 + 90) % 360) << "the undone turn stays undone";
    Undo();
    app_.Step();
    ASSERT_TRUE(redo->interactable);
    Tap(scene_.topBar.hintButton);
    app_.Advance(0.3f);
    EXPECT_FALSE(level().moves.canRedo());
}

TEST_F(TileMovesTest, TheFewestTurnsAreShownAndABestIsKeptOnlyWhenImproved) {
    // Each network tile tapped until it opens as in the solution, no further.
    const auto solveInFewest = [&] {
        for (PipeBehaviour* tile : Network()) {
            while (!level().levelComplete &&
                   FewestTurnsBack(tile->rotatedAngle, QuarterTurnPeriod(*tile->pipeBlock)) > 0) {
                TapTile(tile);
            }
        }
    };
    Play(3);
    const int fewest = level().fewestTurns();
    ASSERT_GT(fewest, 0);
    solveInFewest();
    ASSERT_TRUE(level().levelComplete);
    EXPECT_EQ(level().moves.turns(), fewest) << "the figure is what the taps took";
    const std::string n = std::to_string(fewest);
    EXPECT_EQ(scene_.complete.turnsLabel->text,
              "Solved in " + n + (fewest == 1 ? " turn" : " turns") + " \u00b7 fewest " + n);
    EXPECT_EQ(SaverLoader::GetBestTurns(3), fewest);
    EXPECT_TRUE(SaverLoader::SolvedInFewest(3));

    // Worse, then better than the stored best: only the better one is written.
    prefs_.SetInt(SaverLoader::BestTurnsKey(3), fewest);
    level().RestartLevel();
    app_.Step();
    ASSERT_FALSE(level().levelComplete);
    TapTile(Network().front());
    TapTile(Network().front());
    TapTile(Network().front());
    TapTile(Network().front());
    solveInFewest();
    ASSERT_TRUE(level().levelComplete);
    EXPECT_GT(level().moves.turns(), level().fewestTurns());
    EXPECT_EQ(SaverLoader::GetBestTurns(3), fewest) << "a worse solve keeps the best";
    prefs_.SetInt(SaverLoader::BestTurnsKey(3), 999);
    prefs_.SetInt(SaverLoader::FewestKey(3), 0);
    level().RestartLevel();
    app_.Step();
    solveInFewest();
    EXPECT_EQ(SaverLoader::GetBestTurns(3), level().moves.turns());
    EXPECT_TRUE(SaverLoader::SolvedInFewest(3));

    // A solve with a hint is no record.
    level().StartLevel(4);
    app_.Step();
    Tap(scene_.topBar.hintButton);
    app_.Advance(0.3f);
    solveInFewest();
    ASSERT_TRUE(level().levelComplete);
    EXPECT_EQ(SaverLoader::GetBestTurns(4), -1);
    EXPECT_FALSE(SaverLoader::SolvedInFewest(4));

    // Level selection marks level 3, not level 4.
    Tap(scene_.complete.levelsButton);
    app_.Advance(1.0f);
    ASSERT_TRUE(scene_.selection.root->activeSelf());
    ASSERT_NE(LevelButtonFor(3), nullptr);
    EXPECT_TRUE(LevelButtonFor(3)->fewestMark->activeSelf());
    EXPECT_FALSE(LevelButtonFor(4)->fewestMark->activeSelf());
}

TEST_F(TileMovesTest, TheEndsCounterShowsTheFloodsWetEndsAfterEveryTap) {
    Play(40);
    // What a fresh flood of the field finds: its wet END-shaped cells, less the source.
    const auto expected = [&] {
        const CreateLevel& made = *level().createLevel();
        const FloodResult flood = Flood(CreateLevel::fieldArr, made.startPos);
        return std::to_string(flood.endComplete - 1) + " / " + std::to_string(made.ends - 1);
    };
    const Text* counter = scene_.topBar.endsLabel;
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, expected()) << "at the start";
    ASSERT_GE(level().createLevel()->ends - 1, 2) << "a level of several ends";
    std::set<std::string> shown;
    for (PipeBehaviour* tile : Network()) {
        while (Scrambled(tile) && !level().levelComplete) {
            TapTile(tile);
            EXPECT_EQ(counter->text, expected()) << "after a tap on " << tile->gameObject()->name();
            shown.insert(counter->text);
        }
    }
    ASSERT_TRUE(level().levelComplete);
    EXPECT_EQ(counter->text, std::to_string(level().createLevel()->ends - 1) + " / " +
                                 std::to_string(level().createLevel()->ends - 1));
    EXPECT_GE(shown.size(), 2u) << "the counter moved as the ends filled";
}

// A damaged store gives back only the keys the game names: one it writes but does not name
// would be lost in a recovery.
TEST_F(TileMovesTest, EveryKeyASolveWritesIsOneARecoveryReadsBack) {
    Play(3);
    for (PipeBehaviour* tile : Network()) {
        while (!level().levelComplete &&
               FewestTurnsBack(tile->rotatedAngle, QuarterTurnPeriod(*tile->pipeBlock)) > 0) {
            TapTile(tile);
        }
    }
    ASSERT_TRUE(level().levelComplete);
    ASSERT_TRUE(SaverLoader::SolvedInFewest(3));
    for (const auto& [key, value] : prefs_.values()) {
        EXPECT_TRUE(GameStoredKeys().Knows(key)) << key;
    }
}

}  // namespace
}  // namespace aq::test
