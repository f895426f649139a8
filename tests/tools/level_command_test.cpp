/*
 * Runs the level command and checks the size, repeatability and printed layout of the fields it
 * makes. The Level helper adds the command name and --json and returns the parsed field, while the
 * picture test calls RunCli directly for the plain text.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_runner.hpp"

namespace aq {
namespace {

using nlohmann::json;
using testing_cli::RunCli;

json Level(const std::vector<std::string>& args) {
    std::vector<std::string> all{"level"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--json");
    const auto r = RunCli(all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out);
}

TEST(LevelCommandTest, WidthFromTheLevelAndHeightAsAsked) {
    const struct {
        // Width depends on the level alone and stops growing at 13: level 361 and the last level,
        // 3048, share it.
        const char* level;
        int width;
    } cases[] = {{"1", 3}, {"3", 5}, {"91", 7}, {"161", 9}, {"251", 11}, {"361", 13}, {"3048", 13}};
    for (const auto& c : cases) {
        const json f = Level({c.level, "--height", "9"});
        EXPECT_EQ(f["width"], c.width) << c.level;
        EXPECT_EQ(f["height"], 9);
        EXPECT_EQ(f["cells"].size(), static_cast<std::size_t>(c.width * 9));
    }
    EXPECT_EQ(Level({"12"})["height"], 15) << "the documented default";
}

TEST(LevelCommandTest, SameLevelSameFieldDifferentLevelsDiffer) {
    // The two calls are separate processes, so equal output means that nothing but the arguments
    // shapes the field.
    EXPECT_EQ(Level({"500", "--height", "27"}), Level({"500", "--height", "27"}));
    // Compares the cells alone, so a difference elsewhere in the JSON cannot satisfy the check.
    EXPECT_NE(Level({"500", "--height", "27"})["cells"], Level({"501", "--height", "27"})["cells"]);
}

TEST(LevelCommandTest, PictureHasOneLinePerRow) {
    const auto r = RunCli({"level", "12", "--height", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("level 12: 5 x 7, start (", 0), 0u) << r.out;
    // One heading, seven rows, one line of column numbers and one hint order make 10 lines.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 7 + 1 + 1);
}

}  // namespace
}  // namespace aq
