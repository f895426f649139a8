/*
 * Starts levels by number and checks the state they leave: field size, tile placement, hint count,
 * and the order of broadcasts and hooks. Generation and scramble are tested apart: Field() undoes
 * each tile's turn to compare what was generated, while Turns() reads only the scramble. Listeners
 * and logs that must see a start are attached before it, and stored hint counts are written before
 * it too. The table-driven tests reuse one scene and start level after level on it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "persistence/saver_loader.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play_fixture.hpp"
#include "puzzle/game_types.hpp"

namespace aq {
namespace {

using testing_play::EventLog;
using testing_play::PlayTest;

// One cell as a player would see it solved: its shape and every pipe turned back.
struct CellView {
    std::string name;
    std::vector<std::vector<Vector2>> pipes;
    bool operator==(const CellView&) const = default;
};

class LevelStartTest : public PlayTest {
  protected:
    // Walks the field column by column and records each tile's name and joints with its turn
    // undone, so two starts of the same network compare equal however they were scrambled. The
    // joints keep their order, and the comparison depends on it.
    std::vector<CellView> Field() {
        std::vector<CellView> cells;
        const Vector2Int size = level().levelFieldSize();
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                const PipeBehaviour* tile = Tile(x, y);
                EXPECT_NE(tile, nullptr);
                CellView view{tile->gameObject()->name(), {}};
                // Each pipe is taken by value, so turning it back leaves the tile on the field as
                // it is.
                for (Pipe pipe : tile->pipeBlock->pipesList) {
                    // A tile at -90 is turned by 450, which is one full circle plus the 90 that
                    // undoes it. At 0 or -360 the result is whole circles, which change nothing.
                    pipe.Rotate(360 - tile->rotatedAngle);
                    view.pipes.emplace_back(pipe.jointDirection.begin(), pipe.jointDirection.end());
                }
                cells.push_back(std::move(view));
            }
        }
        return cells;
    }
    // Uses the same column order on every call, so equal lists mean the same scramble on a field
    // of the same size.
    std::vector<int32_t> Turns() {
        std::vector<int32_t> turns;
        const Vector2Int size = level().levelFieldSize();
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                turns.push_back(Tile(x, y)->rotatedAngle);
            }
        }
        return turns;
    }
};

TEST_F(LevelStartTest, FreshStoreGivesFourHintsStoredAtTheFirstStart) {
    EventLog label(Name(GameTypes::Events::UPDATE_QUESTIONS_TEXT));
    // Building the scene in SetUp must not write the count. The first level start does that.
    ASSERT_FALSE(prefs_.HasKey(SaverLoader::kQuestionsKey));
    Start(1);
    EXPECT_EQ(level().questions(), 4);
    EXPECT_EQ(prefs_.GetInt(SaverLoader::kQuestionsKey), 4);
    EXPECT_EQ(label.texts, std::vector<std::string>{"4"});
}

TEST_F(LevelStartTest, StoredHintCountIsRestoredEvenAtZero) {
    // A stored 0 has to be told apart from a missing key, which would give 4 hints. The label then
    // shows a plus sign in place of the number.
    prefs_.SetInt(SaverLoader::kQuestionsKey, 0);
    EventLog label(Name(GameTypes::Events::UPDATE_QUESTIONS_TEXT));
    Start(7);
    EXPECT_EQ(level().questions(), 0);
    EXPECT_EQ(label.texts, std::vector<std::string>{"+"});
}

TEST_F(LevelStartTest, RestartRepeatsNetworkDecoysAndSizeButNotTheTurns) {
    Start(400);
    const Vector2Int size = level().levelFieldSize();
    const std::vector<CellView> first = Field();
    // Holds the scramble of the first start and of four restarts. Equal scrambles collapse into
    // one entry, so a size above 1 means that at least two of the five differ.
    std::set<std::vector<int32_t>> turns{Turns()};
    for (int i = 0; i < 4; ++i) {
        level().RestartLevel();
        app_.Step();
        EXPECT_EQ(level().levelFieldSize(), size);
        EXPECT_EQ(Field(), first) << "restart " << i;
        turns.insert(Turns());
    }
    EXPECT_GT(turns.size(), 1u) << "every restart scrambled the field the same way";

    // Every cell holds pipes: the network's, or a decoy from the catalogue.
    for (const CellView& cell : first) {
        EXPECT_FALSE(cell.pipes.empty()) << cell.name;
    }
}

// Each tile draws its own turn: a level start never turns the whole field alike.
TEST_F(LevelStartTest, TilesOfOneStartDoNotAllShareOneTurn) {
    for (int i = 0; i < 5; ++i) {
        Start(30);
        const std::vector<int32_t> turns = Turns();
        const std::set<int32_t> distinct(turns.begin(), turns.end());
        EXPECT_GT(distinct.size(), 1u)
            << "start " << i << ": all " << turns.size() << " tiles turned " << turns.front();
        // Turns are whole quarter steps from 0 down to -360, and both ends of that range leave the
        // tile in its generated orientation.
        for (int32_t t : turns) {
            EXPECT_TRUE(t == 0 || t == -90 || t == -180 || t == -270 || t == -360) << t;
        }
    }
}

TEST_F(LevelStartTest, WidthFollowsTheLevelNumber) {
    // The pairs 2 and 3, 90 and 91, 360 and 361 sit on either side of a change in width: level 90
    // is still 5 wide and level 91 is 7. Levels 361 and 3000 both give 13.
    const struct {
        int32_t level;
        int32_t width;
    } cases[] = {{1, 3}, {2, 3}, {3, 5}, {90, 5}, {91, 7}, {360, 11}, {361, 13}, {3000, 13}};
    for (const auto& c : cases) {
        Start(c.level);
        EXPECT_EQ(level().levelFieldSize().x, c.width) << "level " << c.level;
        EXPECT_EQ(LevelManager::currentLevelNumber, c.level);
    }
}

TEST(LevelRowsTest, RowsFromTheRoomLeft) {
    // The result is the largest odd number of rows that fits, and never less than 1. A room of
    // 10.7 holds 10 whole rows, which is even, so it gives 9, while 11.2 gives 11. Too little or
    // negative room still gives one row.
    const struct {
        float room;
        int32_t rows;
    } cases[] = {{10.7f, 9}, {11.2f, 11}, {9.99f, 9}, {3.0f, 3}, {2.5f, 1}, {0.4f, 1}, {-3.0f, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelManager::RowsFromRoom(c.room), c.rows) << c.room;
    }
}

TEST_F(LevelStartTest, TilesSitOnWholeCellsAndAreNamedAfterTheirShape) {
    Start(200);
    const PipeBehaviour* tile = Tile(2, 3);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->blockSize, 100);
    EXPECT_EQ(tile->thisTransform->localPosition(), (Vector3{2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(tile->thisTransform->parent(), scene_.blocksContainer);
    EXPECT_EQ(tile->gameObject()->name(), std::string(Name(tile->pipeType)) + " (2,3)");
    // Compares pointers: the tile works on the generator's own block, not on a copy, so turning
    // the tile changes the field.
    EXPECT_EQ(tile->pipeBlock, CreateLevel::fieldArr.Find(2, 3));
}

// The field is centred across the screen and sits on the ground above the bottom menu.
TEST_F(LevelStartTest, FieldIsLaidOutBetweenTheGroundAndTheMenu) {
    Start(500);
    const Vector2Int size = level().levelFieldSize();
    EXPECT_EQ(size.y, 17) << "a 1080 x 2160 screen";
    const Camera& camera = *scene_.pipeCamera;
    const float left = camera.WorldToScreenPoint(Tile(0, 0)->thisTransform->position()).x;
    const float right = camera.WorldToScreenPoint(Tile(size.x - 1, 0)->thisTransform->position()).x;
    EXPECT_NEAR((left + right) * 0.5f, 540.0f, 0.01f);
    // The screen is size.x + 0.5 cells wide, and the centres of the outer columns lie size.x - 1
    // cells apart. For a width of 13, a cell is 1080 / 13.5 = 80 pixels and the distance is 12 *
    // 80 = 960.
    EXPECT_NEAR(right - left, 1080.0f * (size.x - 1) / (size.x + 0.5f), 0.05f);

    const float menuTop = scene_.bottomMenu->GetWorldCorners()[1].y;
    const float lowest = camera.WorldToScreenPoint(Tile(0, 0)->thisTransform->position()).y;
    const float highest =
        camera.WorldToScreenPoint(Tile(0, size.y - 1)->thisTransform->position()).y;
    // Tile positions are centres, so half a cell is taken off or added to reach the outer edge of
    // a row.
    const float halfCell = 1080.0f / (size.x + 0.5f) * 0.5f;
    EXPECT_GE(lowest - halfCell, menuTop - 0.01f) << "the lowest row clears the bottom menu";
    // The skyline and the road above the ground take 440 of the 2160 pixels.
    EXPECT_LE(highest + halfCell, 2160.0f - 440.0f + 0.01f) << "the top row stays on the ground";

    for (const char* prefix : {"topMenuHeight ", "bottomMenuHalfHeight: ", "pipe center: ",
                               "pipe block center: ", "inverse transform ("}) {
        bool found = false;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        for (const std::string& line : app_.log().lines()) {
            found = found || line.rfind(prefix, 0) == 0;
        }
        EXPECT_TRUE(found) << prefix;
    }
    // Rows run from 0 to 16 here, and 8 is the middle one.
    EXPECT_TRUE(app_.log().Contains("pipe block center: 8"));
}

TEST_F(LevelStartTest, NavigationStopsAtTheFirstAndLastLevel) {
    int starts = 0;
    level().onStartLevel.AddListener([&] { ++starts; });
    const struct {
        int32_t from;
        bool next;
        int32_t expected;
        int startsAdded;
    } cases[] = {{3048, true, 3048, 0}, {1, false, 1, 0}, {5, true, 6, 1}, {6, false, 5, 1}};
    for (const auto& c : cases) {
        Start(c.from);
        // Start fires the hook as well, so the count is cleared to leave only what the navigation
        // adds. At either end of the range no start may happen at all, not even a restart of the
        // same level.
        starts = 0;
        if (c.next) {
            level().NextLevel();
        } else {
            level().PrevLevel();
        }
        EXPECT_EQ(LevelManager::currentLevelNumber, c.expected) << c.from;
        EXPECT_EQ(starts, c.startsAdded) << c.from;
    }
}

TEST_F(LevelStartTest, TheStartCellShowsTheWaterSource) {
    Start(20);
    const PipeBehaviour* source = Tile(static_cast<int>(level().createLevel()->startPos.x),
                                       static_cast<int>(level().createLevel()->startPos.y));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->pipeType, GameTypes::PipeType::END);
    EXPECT_EQ(source->spritesGraphic[0]->sprite.name, testing_play::Config().startPicture);
}

TEST_F(LevelStartTest, StartBroadcastsTheLevelNumberThenInvokesTheHook) {
    EventLog numbers(Name(GameTypes::Events::UPDATE_LEVELS_NUMBER_TEXT));
    std::vector<std::string> seenAtHook;
    // Copies the log at the moment the hook runs. Had the hook come before the broadcast, the copy
    // would be empty.
    level().onStartLevel.AddListener([&] { seenAtHook = numbers.texts; });
    Start(12);
    EXPECT_EQ(numbers.texts, std::vector<std::string>{"12"});
    EXPECT_EQ(seenAtHook, std::vector<std::string>{"12"});
}

}  // namespace
}  // namespace aq
