// The worked generator examples through the command line, as JSON and as a picture.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_runner.hpp"

namespace aq {
namespace {

using nlohmann::json;
using testing_cli::RunCli;

// Uses one size for both sides, so it makes square fields only. A failed run reports its stderr
// through the first check before the output is parsed.
json Carve(const std::string& size, const std::string& draws) {
    const auto r = RunCli({"carve", "--width", size, "--height", size, "--draws", draws, "--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Unused draws are noted on stderr, so an empty stderr also shows that the draw list was used
    // up exactly.
    EXPECT_EQ(r.err, "");
    return json::parse(r.out);
}

// The cell at (x, y) of a JSON field.
const json& CellAt(const json& field, int x, int y) {
    // Searches by coordinates, so callers need not know the order of the cells. The result refers
    // into field, which must outlive it.
    for (const json& cell : field["cells"]) {
        if (cell["x"] == x && cell["y"] == y) {
            return cell;
        }
    }
    ADD_FAILURE() << "no cell (" << x << ", " << y << ")";
    // Static, because the function returns a reference and a local value would be gone by then.
    static const json none;
    return none;
}

TEST(CarveCommandTest, ThreeByThreeWorkedExample) {
    const json f = Carve("3", "0,0,0,0");
    EXPECT_EQ(f["width"], 3);
    EXPECT_EQ(f["height"], 3);
    EXPECT_EQ(f["start"], json({0, 0}));
    EXPECT_EQ(f["ends"], 2);
    // The path runs right along y = 0, up the side at x = 2 and back left along y = 2. It never
    // enters (0,1) and (1,1), which are the two EMPTY cells below.
    EXPECT_EQ(f["hintOrder"], json::parse("[[0,0],[1,0],[2,0],[2,1],[2,2],[1,2],[0,2]]"));
    // A joint is an (x, y) step to a neighbour, and a pipe lists the side the path enters by
    // before the side it leaves by. So (1,0) has [-1,0] first, while (1,2), crossed from right to
    // left, has [1,0] first. JSON arrays compare in order, so swapped joints would fail.
    const json expected = json::parse(R"([
        {"x":0,"y":0,"type":"END","pipes":[[[1,0]]]},
        {"x":0,"y":1,"type":"EMPTY","pipes":[]},
        {"x":0,"y":2,"type":"END","pipes":[[[1,0]]]},
        {"x":1,"y":0,"type":"LINE","pipes":[[[-1,0],[1,0]]]},
        {"x":1,"y":1,"type":"EMPTY","pipes":[]},
        {"x":1,"y":2,"type":"LINE","pipes":[[[1,0],[-1,0]]]},
        {"x":2,"y":0,"type":"ROUND","pipes":[[[-1,0],[0,1]]]},
        {"x":2,"y":1,"type":"LINE","pipes":[[[0,-1],[0,1]]]},
        {"x":2,"y":2,"type":"ROUND","pipes":[[[0,-1],[-1,0]]]}])");
    EXPECT_EQ(f["cells"], expected) << "cells column by column, joints in list order";
}

TEST(CarveCommandTest, FiveByFiveWorkedExample) {
    const json f = Carve("5", "1,1,2,1,0,0,1,0,1,0");
    EXPECT_EQ(f["start"], json({0, 2}));
    EXPECT_EQ(f["ends"], 4);
    // At the forks (2,4) and (2,0) the left branch is followed to its end before the right one.
    // The cell (2,2) is listed twice because its CROSS_DIAGONAL holds two separate pipes, left to
    // up and right to down, passed at different times.
    EXPECT_EQ(f["hintOrder"],
              json::parse("[[0,2],[1,2],[2,2],[2,3],[2,4],[1,4],[0,4],[3,4],[4,4],[4,3],[4,2],"
                          "[3,2],[2,2],[2,1],[2,0],[1,0],[0,0],[3,0],[4,0]]"));
    ASSERT_EQ(f["cells"].size(), 25u);
    const struct {
        int x, y;
        const char* type;
        const char* pipes;
    } cases[] = {
        {2, 4, "THREE_PIPES", "[[[0,-1],[-1,0],[1,0]]]"},
        {2, 0, "THREE_PIPES", "[[[0,1],[-1,0],[1,0]]]"},
        {2, 2, "CROSS_DIAGONAL", "[[[-1,0],[0,1]],[[1,0],[0,-1]]]"},
        {0, 2, "END", "[[[1,0]]]"},
        {0, 4, "END", "[[[1,0]]]"},
        {0, 0, "END", "[[[1,0]]]"},
        {4, 0, "END", "[[[-1,0]]]"},
        {4, 4, "ROUND", "[[[-1,0],[0,-1]]]"},
        {4, 2, "ROUND", "[[[0,1],[-1,0]]]"},
        {2, 1, "LINE", "[[[0,1],[0,-1]]]"},
        {3, 2, "LINE", "[[[1,0],[-1,0]]]"},
        {1, 3, "EMPTY", "[]"},
        {3, 3, "EMPTY", "[]"},
    };
    for (const auto& c : cases) {
        const json& cell = CellAt(f, c.x, c.y);
        EXPECT_EQ(cell["type"], c.type) << c.x << ", " << c.y;
        EXPECT_EQ(cell["pipes"], json::parse(c.pipes)) << c.x << ", " << c.y;
    }
    int lines = 0;
    for (const json& cell : f["cells"]) {
        lines += cell["type"] == "LINE" ? 1 : 0;
    }
    // The 16 are two THREE_PIPES, one CROSS_DIAGONAL, four END, two ROUND and seven EMPTY cells,
    // which leaves nine LINE cells.
    EXPECT_EQ(lines, 25 - 16) << "every cell not listed in the example is LINE";
}

TEST(CarveCommandTest, PictureOfTheFiveByFiveExample) {
    const auto r =
        RunCli({"carve", "--width", "5", "--height", "5", "--draws", "1,1,2,1,0,0,1,0,1,0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Rows are printed from y = 4 down to 0, so y grows upwards, and each column is two characters
    // wide. In ╃ the heavy strokes join left and up and the light ones right and down, which keeps
    // the two pipes of (2,2) apart.
    EXPECT_EQ(r.out,
              "carve: 5 x 5, start (0, 2), ends 4\n"
              "4 ╶───┬───┐\n"
              "3 · · │ · │\n"
              "2 ╺━──╃───┘\n"
              "1 · · │ · ·\n"
              "0 ╶───┴───╴\n"
              "  0 1 2 3 4\n"
              "hint order: (0,2) (1,2) (2,2) (2,3) (2,4) (1,4) (0,4) (3,4) (4,4) (4,3) (4,2) "
              "(3,2) (2,2) (2,1) (2,0) (1,0) (0,0) (3,0) (4,0)\n");
}

TEST(CarveCommandTest, LeftoverDrawsAreNotedButAccepted) {
    // The 3 x 3 example needs four draws, so the fifth is left over. The note goes to stderr and
    // the exit code stays 0.
    const auto r = RunCli({"carve", "--width", "3", "--height", "3", "--draws", "0,0,0,0,1"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("1 of 5 draws left unused"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace aq
