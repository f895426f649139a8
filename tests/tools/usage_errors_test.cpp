// Bad arguments: exit code 2 and exactly one line on stderr, nothing on stdout.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cli_runner.hpp"

namespace aq {
namespace {

using testing_cli::RunCli;

std::string TenLongRanges() {
    std::string list = "0,1,...,100000";
    for (int i = 0; i < 9; ++i) {
        list += ",0,1,...,100000";
    }
    return list;
}

TEST(UsageErrorsTest, BadArgumentsExitWithTwoAndOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{}, "command"},
        {{"dig"}, "unknown command"},
        {{"dig"}, "carve, level, verify, play, render, help"},
        {{"carve", "--width", "4", "--height", "3", "--draws", "0"}, "--width"},
        {{"carve", "--width", "3", "--height", "1", "--draws", "0"}, "--height"},
        {{"carve", "--width", "3", "--height", "-3", "--draws", "0"}, "--height"},
        {{"carve", "--width", "3", "--height", "3"}, "--draws"},
        {{"carve", "--width", "3", "--height", "3", "--draws", "0,0"}, "ran out"},
        {{"carve", "--width", "3", "--height", "3", "--draws", "0,0,1,0"}, "outside [0, 1)"},
        {{"carve", "--width", "3", "--height", "3", "--draws", "9"}, "outside [0, 4)"},
        {{"carve", "--width", "3", "--height", "3", "--draws", "0,,0"}, "--draws"},
        {{"carve", "--width", "x", "--height", "3", "--draws", "0"}, "--width"},
        {{"carve", "--width", "3", "--height", "3", "--draws", "0", "--depth", "2"}, "--depth"},
        {{"carve", "--width"}, "needs a value"},
        {{"level"}, "level number"},
        {{"level", "0"}, "1 to 3048"},
        {{"level", "3049"}, "1 to 3048"},
        {{"level", "12", "--height", "8"}, "--height"},
        {{"level", "12", "13"}, "unexpected"},
        {{"level", "12", "--json", "--json"}, "twice"},
        {{"verify", "--from", "0"}, "--from"},
        {{"verify", "--to", "4000"}, "--to"},
        {{"verify", "--from", "9", "--to", "3"}, "after"},
        {{"verify", "--heights", "3,6"}, "--heights"},
        {{"verify", "--heights", "3,5,...,42"}, "not reached"},
        {{"verify", "-x"}, "unknown option"},
        // Ten ranges of 100001 draws: more than the largest field can use.
        {{"carve", "--width", "999", "--height", "999", "--draws", TenLongRanges()},
         "more than 998002 numbers"},
        {{"play", "--level", "1", "--data-dir", ""}, "--data-dir"},
        {{"play", "--level", "1", "--data-dir", "--hints"}, "needs a value"},
        {{"render", "--level", "1", "--out", "x.png", "--data-dir="}, "--data-dir"},
        {{"render", "--level", "1", "--out", "x.png", "--zoom", "0.5"}, "--zoom"},
        {{"render", "--level", "1", "--out", "x.png", "--zoom", "2x"}, "--zoom"},
        {{"render", "--level", "1", "--out", "x.png", "--placed", "-1"}, "--placed"},
        {{"render", "--level", "1", "--out", "x.png", "--water", "0"}, "--water"},
        {{"render", "--level", "1", "--out", "x.png", "--vision", "normal,sepia"}, "--vision"},
        {{"render", "--level", "1", "--out", "x.png", "--vision", "normal,greyscale"}, "{vision}"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) {
            joined += a + " ";
        }
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << joined;
        EXPECT_EQ(r.out, "") << joined;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << joined << r.err;
    }
}

TEST(UsageErrorsTest, VersionIsOneLine) {
    const auto r = RunCli({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("aqueduct 0.", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST(UsageErrorsTest, HelpDescribesEveryCommand) {
    const auto r = RunCli({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* word : {"carve", "level", "verify", "--json", "default 15", "╃"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace aq
