// Every pipe the game shows, drawn as the game draws it, opens exactly where the cell model's
// joints point: the network shapes of generated levels in every orientation they come in, the
// start cell and the decoy sets, each dry and wet after 0..3 taps, at the cell sizes of a
// 13-column field on 540, 1080 and 1440 pixel wide screens. The art tool holds the pictures to the
// manifest; this holds the catalogue and RotateGraphic to the model.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/random.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/level_width.hpp"
#include "tile_drawing.hpp"

namespace aq::art_test {
namespace {

using PipeType = GameTypes::PipeType;

constexpr int kCellPixels[] = {40, 80, 107};

const SceneConfig& Config() {
    static const SceneConfig config = LoadSceneConfig();
    return config;
}

// Cells keyed by what they show: the shape (the start cell apart) and the joints in model
// order, which decide how RotateGraphic turns each picture.
using ShownCells = std::map<std::string, std::map<std::string, CellCase>>;

std::string ShapeLabel(const PipeBlock& block, bool start) {
    return std::string(Name(block.pipeType)) + (start ? " (start cell)" : "");
}

CellCase CaseOf(const PipeBlock& block, bool start) {
    CellCase c;
    c.start = start;
    for (const Pipe& pipe : block.pipesList) {
        c.pipes.emplace_back(pipe.jointDirection.begin(), pipe.jointDirection.end());
    }
    return c;
}

// The network cells of a spread of levels: every field width (levels 1 to 400 cover 3 to 13
// columns) at the odd heights screens give.
const ShownCells& GeneratedCells() {
    static const ShownCells cells = [] {
        std::vector<int32_t> levels;
        for (int32_t n = 1; n <= 40; ++n) {
            levels.push_back(n);
        }
        for (int32_t n : {60, 90, 130, 180, 250, 330, 400, 1000, 3048}) {
            levels.push_back(n);
        }
        ShownCells out;
        for (int32_t n : levels) {
            for (int32_t h = 3; h <= 21; h += 2) {
                EngineRandom().InitState(static_cast<uint64_t>(n));
                CreateLevel level;
                level.CreateLevelField(LevelWidth(n), h);
                for (PipeBlock& block : CreateLevel::fieldArr) {
                    block.DefinePipeType();
                    if (block.pipeType == PipeType::EMPTY) {
                        continue;
                    }
                    const bool start = block.position == level.startPos;
                    const CellCase c = CaseOf(block, start);
                    out[ShapeLabel(block, start)].emplace(JointsText(c.pipes), c);
                }
            }
        }
        return out;
    }();
    return cells;
}

// Each decoy set as the tile receives it; the taps then show it at every quarter turn.
std::vector<CellCase> DecoyCells(const SceneConfig& config) {
    std::vector<CellCase> out;
    for (const auto& set : config.pipePrefabs) {
        CellCase c;
        for (const auto& pipe : set.pipes) {
            c.pipes.push_back(pipe.directions);
        }
        out.push_back(c);
    }
    return out;
}

std::vector<std::vector<Vector2>> Turned(const std::vector<std::vector<Vector2>>& pipes) {
    std::vector<std::vector<Vector2>> out;
    for (const auto& joints : pipes) {
        Pipe pipe;
        for (const Vector2& d : joints) {
            pipe.AddJoint(d);
        }
        pipe.Rotate(-90);
        out.emplace_back(pipe.jointDirection.begin(), pipe.jointDirection.end());
    }
    return out;
}

TEST(TileOpenings, GeneratedLevelsShowEveryShapeInEveryOrientation) {
    const ShownCells& cells = GeneratedCells();
    // The generator never builds a four-way cell, and a pipe never stores a joint twice, so
    // CROSS and START can only come from scene data; if they ever occur they are checked too.
    for (const char* shape : {"LINE", "ROUND", "THREE_PIPES", "END", "CROSS_TWO_PIPES",
                              "CROSS_DIAGONAL", "END (start cell)"}) {
        EXPECT_TRUE(cells.count(shape)) << shape << " never occurs in the sampled levels";
    }
    for (const auto& [shape, shown] : cells) {
        for (const auto& [joints, cell] : shown) {
            const std::string next = JointsText(Turned(cell.pipes));
            EXPECT_TRUE(shown.count(next))
                << shape << " occurs as " << joints << " but never a quarter turn on, as " << next;
        }
    }
}

TEST(TileOpenings, EveryDrawnPipeOpensWhereItsJointsPoint) {
    std::vector<CellCase> cases = DecoyCells(Config());
    ASSERT_FALSE(cases.empty()) << "the scene has no decoy sets";
    for (const auto& [shape, shown] : GeneratedCells()) {
        for (const auto& [joints, cell] : shown) {
            cases.push_back(cell);
        }
    }
    for (int px : kCellPixels) {
        TileDrawing drawing(px);
        ASSERT_TRUE(drawing.opened());
        for (const CellCase& cell : cases) {
            for (const bool wet : {false, true}) {
                for (const std::string& problem : drawing.Check(Config(), cell, wet)) {
                    ADD_FAILURE() << problem;
                }
            }
        }
    }
}

// A catalogue that disagrees with the pictures is caught, naming the shape and the slot.
TEST(TileOpenings, AWrongCatalogueIsReported) {
    struct Case {
        const char* name;
        PipeType type;
        std::vector<std::string> pictures;  // empty: as in the scene
        std::vector<Vector2> direction;     // empty: as in the scene
        CellCase cell;
        const char* reported;  // every problem names this
    };
    const std::string bend = "art/pipes/pipe_bend.svg";
    const Case cases[] = {
        {"bend drawn up and left",
         PipeType::ROUND,
         {},
         {{0, 1}, {-1, 0}},
         {{{{0, 1}, {1, 0}}}},
         "ROUND pipe slot 0 (art/pipes/pipe_bend.svg)"},
        {"bend under the bridge",
         PipeType::CROSS_TWO_PIPES,
         {bend, "art/pipes/pipe_bridge.svg"},
         {},
         {{{{0, 1}, {0, -1}}, {{-1, 0}, {1, 0}}}},
         "CROSS_TWO_PIPES pipe slot 0 (art/pipes/pipe_bend.svg)"},
        {"bend for the bridge",
         PipeType::CROSS_TWO_PIPES,
         {"art/pipes/pipe_under.svg", bend},
         {},
         {{{{1, 0}, {-1, 0}}, {{0, -1}, {0, 1}}}},
         "CROSS_TWO_PIPES pipe slot 1 (art/pipes/pipe_bend.svg)"},
        {"second bend missing",
         PipeType::CROSS_DIAGONAL,
         {bend},
         {},
         {{{{0, 1}, {1, 0}}, {{0, -1}, {-1, 0}}}},
         "CROSS_DIAGONAL pipe slot 1 (no picture)"},
    };
    TileDrawing drawing(40);
    ASSERT_TRUE(drawing.opened());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneConfig config = Config();
        bool found = false;
        for (auto& entry : config.sprites) {
            if (entry.type != c.type) {
                continue;
            }
            found = true;
            if (!c.pictures.empty()) {
                entry.sprite.resize(c.pictures.size(), entry.sprite.front());
                for (std::size_t i = 0; i < c.pictures.size(); ++i) {
                    entry.sprite[i].name = c.pictures[i];
                }
            }
            if (!c.direction.empty()) {
                entry.direction = c.direction;
            }
        }
        ASSERT_TRUE(found) << "the scene has no pictures for " << Name(c.type);
        EXPECT_TRUE(drawing.Check(Config(), c.cell).empty()) << "the scene's own catalogue";
        const std::vector<std::string> problems = drawing.Check(config, c.cell);
        ASSERT_FALSE(problems.empty()) << "the wrong catalogue passed";
        bool named = false;
        for (const std::string& p : problems) {
            named = named || p.find(c.reported) != std::string::npos;
        }
        EXPECT_TRUE(named) << "no problem names \"" << c.reported << "\"; the first is "
                           << problems.front();
    }
}

}  // namespace
}  // namespace aq::art_test
