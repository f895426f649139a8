/*
 * Checks one tile at a time: how its pictures are turned to match its pipes, how taps and hints
 * change its model and angle, and how a decoy cell is filled. The model turns at once while the
 * picture follows through a tween, so tests advance the clock before they read the picture's
 * angle. Some tests point a live tile at a block built on the stack and must hand back the field's
 * block before they end. The decoy test needs no scene and scripts its random draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/engine/tween.hpp"
#include "play_fixture.hpp"
#include "puzzle/pipe_block.hpp"

namespace aq {
namespace {

using testing_play::PlayTest;
using PipeType = GameTypes::PipeType;

constexpr Vector2 U = Vector2::up();
constexpr Vector2 D = Vector2::down();
constexpr Vector2 L = Vector2::left();
constexpr Vector2 R = Vector2::right();

// Gives every pipe the block's own position and keeps pipes and joints in the order passed in,
// which the picture angles below depend on.
PipeBlock MakeBlock(const std::vector<std::vector<Vector2>>& pipes) {
    PipeBlock block({4.0f, 4.0f}, GameTypes::BlockType::EMPTY);
    for (const auto& joints : pipes) {
        Pipe pipe;
        pipe.position = block.position;
        for (const Vector2& j : joints) {
            pipe.AddJoint(j);
        }
        block.AddPipe(pipe);
    }
    return block;
}

// Returns copies, so a snapshot taken before a turn stays valid for comparison after it.
std::vector<std::vector<Vector2>> Joints(const PipeBlock& block) {
    std::vector<std::vector<Vector2>> out;
    for (const Pipe& p : block.pipesList) {
        out.emplace_back(p.jointDirection.begin(), p.jointDirection.end());
    }
    return out;
}

// Works on a level that does not start solved, because the completion window would cover the tiles
// and make TapTile's hit test fail.
class PipeBehaviourTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartUnsolved(400));
    }
    // A decoy tile whose turn is `angle` now: turning it cannot complete the level, so no
    // completion window comes over the field.
    PipeBehaviour* TileTurnedTo(int32_t angle) {
        const std::vector<Vector2> network = NetworkCells();
        for (auto& [cell, tile] : level().pipesList) {
            if (tile->rotatedAngle == angle &&
                std::find(network.begin(), network.end(), cell) == network.end()) {
                return tile;
            }
        }
        // Depends on the scramble, so callers have to check for null.
        return nullptr;
    }
};

// Pictures are turned so that what they draw lies along the cell's pipes.
TEST_F(PipeBehaviourTest, PicturesPointAlongTheirPipes) {
    // Angles are relative to the unturned picture, and negative is clockwise. The unturned ROUND
    // picture joins up and right, so right and down needs -90. Joint order counts too: up then
    // down is 0, down then up is 180. With two pipes in a cell, each has a picture slot and an
    // angle of its own.
    const struct {
        std::vector<std::vector<Vector2>> pipes;
        PipeType type;
        std::vector<float> angles;  // per picture slot
    } cases[] = {
        {{{U, D}}, PipeType::LINE, {0.0f}},
        {{{L, R}}, PipeType::LINE, {90.0f}},
        {{{R, L}}, PipeType::LINE, {-90.0f}},
        {{{D, U}}, PipeType::LINE, {180.0f}},
        {{{U, R}}, PipeType::ROUND, {0.0f}},
        {{{R, D}}, PipeType::ROUND, {-90.0f}},
        {{{L, U}}, PipeType::ROUND, {90.0f}},
        {{{D, L}}, PipeType::ROUND, {180.0f}},
        {{{L, U, R}}, PipeType::THREE_PIPES, {0.0f}},
        {{{U, R, D}}, PipeType::THREE_PIPES, {-90.0f}},
        {{{D}}, PipeType::END, {180.0f}},
        {{{L}}, PipeType::END, {90.0f}},
        {{{L, R}, {U, D}}, PipeType::CROSS_TWO_PIPES, {90.0f, 0.0f}},
        {{{L, U}, {R, D}}, PipeType::CROSS_DIAGONAL, {90.0f, -90.0f}},
        {{{U, R, D, L}}, PipeType::CROSS, {0.0f}},
    };
    PipeBehaviour* tile = Tile(0, 0);
    for (const auto& c : cases) {
        PipeBlock block = MakeBlock(c.pipes);
        // The tile borrows a block that lives for one pass of the loop, so everything that reads
        // it has to happen within that pass.
        tile->pipeBlock = &block;
        tile->DefinePipeType();
        tile->RotateGraphic();
        EXPECT_EQ(tile->pipeType, c.type);
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            EXPECT_TRUE(tile->spritesGraphic[i]->gameObject()->activeSelf());
            const float a = tile->spritesTransform[i]->localEulerZ();
            EXPECT_NEAR(a, c.angles[i], 1e-3f) << Name(c.type) << " slot " << i;
        }
    }
    // The last borrowed block is gone by now, so the tile gets the field's own block back. The
    // checks above are EXPECTs, which cannot leave the test before this line.
    tile->pipeBlock = CreateLevel::fieldArr.Find(0, 0);
}

TEST_F(PipeBehaviourTest, TapsCycleTheTurnAndFourTapsBringTheModelBack) {
    PipeBehaviour* tile = TileTurnedTo(0);
    ASSERT_NE(tile, nullptr);
    const auto before = Joints(*tile->pipeBlock);
    // After -360 the count goes on at -90, not -450, so the angle stays within one full turn. The
    // fourth tap leaves the tile at -360 rather than 0, though its joints are back where they
    // began.
    const int32_t expected[] = {-90, -180, -270, -360, -90};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NO_FATAL_FAILURE(TapTile(*tile));
        EXPECT_EQ(tile->rotatedAngle, expected[i]) << "tap " << i + 1;
        // Once the turn is over, the picture shows the angle.
        EXPECT_FLOAT_EQ(tile->thisTransform->localEulerZ(), static_cast<float>(expected[i]));
        if (i == 3) {
            EXPECT_EQ(Joints(*tile->pipeBlock), before) << "four taps are a full turn";
        }
    }
}

TEST_F(PipeBehaviourTest, ATapTurnsTheModelAtOnceAndThePictureWithinATenthOfASecond) {
    PipeBehaviour* tile = TileTurnedTo(0);
    ASSERT_NE(tile, nullptr);
    // A copy turned by hand gives the joints to expect before any time has passed.
    PipeBlock expected = *tile->pipeBlock;
    expected.RotatePipes(-90);
    tile->RotatePipe();
    EXPECT_EQ(Joints(*tile->pipeBlock), Joints(expected));
    EXPECT_EQ(Tween::Count(tile->thisGameObject), 1u);
    app_.Advance(0.05f);
    const float halfway = tile->thisTransform->localEulerZ();
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, -90.0f);
    // A second tap mid-turn replaces the running turn.
    tile->RotatePipe();
    EXPECT_EQ(Tween::Count(tile->thisGameObject), 1u);
    // The new turn needs its own tenth of a second, counted from the second tap. It ends at -180,
    // the sum of both taps, although the picture had not yet reached -90 when the first turn was
    // replaced.
    app_.Advance(0.12f);
    EXPECT_FLOAT_EQ(tile->thisTransform->localEulerZ(), -180.0f);
}

TEST_F(PipeBehaviourTest, HintTurnsEveryAngleBackToTheGeneratedModel) {
    PipeBehaviour* tile = Tile(0, 0);
    PipeBlock* original = tile->pipeBlock;
    // Covers each angle a tile can hold, including -360, where the joints are already in place but
    // the angle still has to become 0.
    for (int32_t k = 0; k <= 4; ++k) {
        PipeBlock block = MakeBlock({{U, R}});
        const auto generated = Joints(block);
        block.RotatePipes(-90 * k);
        tile->pipeBlock = &block;
        // Block and angle are set as a pair, since the turn back is worked out from the angle and
        // would miss the generated joints if the two disagreed.
        tile->rotatedAngle = -90 * k;
        tile->RotatePipeToZero();
        EXPECT_EQ(tile->rotatedAngle, 0);
        EXPECT_EQ(Joints(block), generated) << "from " << -90 * k;
        app_.Advance(0.25f);
        EXPECT_NEAR(tile->thisTransform->localEulerZ(), 0.0f, 1e-4f);
    }
    // The blocks made in the loop no longer exist, so the tile must not keep pointing at one.
    tile->pipeBlock = original;
}

TEST(PipeDecoyTest, DecoyCopiesTheDrawnSetIntoTheCell) {
    const SharedList<PipeBehaviour::BlockPipePrefab> catalogue(
        std::vector<PipeBehaviour::BlockPipePrefab>{
            {PipeType::LINE, {{{U, D}}}},
            {PipeType::CROSS_TWO_PIPES, {{{U, D}}, {{L, R}}}},
        });
    PipeBlock block({3.0f, 5.0f}, GameTypes::BlockType::BLOCKED);
    // The single scripted draw is 1, which picks the second catalogue entry. One draw chooses a
    // whole set of pipes, not one draw per pipe.
    ScriptedRandom draws({1});
    PipeBehaviour::FillDecoy(block, catalogue, draws);
    EXPECT_EQ(draws.used(), 1u);
    ASSERT_EQ(block.pipesList.size(), 2u);
    EXPECT_EQ(Joints(block), (std::vector<std::vector<Vector2>>{{U, D}, {L, R}}));
    for (const Pipe& p : block.pipesList) {
        EXPECT_EQ(p.position, block.position);
    }
    block.DefinePipeType();
    EXPECT_EQ(block.pipeType, PipeType::CROSS_TWO_PIPES);

    // Nothing to draw from: the cell stays empty and the generator is left alone.
    ScriptedRandom none({});
    // The block still holds two pipes from the fill above, so this also shows that old pipes are
    // cleared when there is nothing to put in their place.
    PipeBehaviour::FillDecoy(block, {}, none);
    EXPECT_TRUE(block.pipesList.empty());
}

}  // namespace
}  // namespace aq
