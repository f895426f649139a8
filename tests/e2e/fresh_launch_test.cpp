// Each launch of the game starts its engine generator afresh: the level selection's ornaments
// take other colours at every start, while the levels stay the same.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "game_runner.hpp"

namespace aq::e2e {
namespace {

// The ornament colours of the first level-selection line of a launch's report.
nlohmann::json OrnamentsOfALaunch(const std::filesystem::path& work, const std::string& name) {
    const auto report = work / (name + ".jsonl");
    const RunResult r = RunGame(kXvfb,
                                {"--data-dir", (work / "data").string(), "--frames", "20",
                                 "--test-report", report.string()},
                                work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(report);
    std::string text;
    while (std::getline(in, text)) {
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_discarded() && line.value("screen", "") == "selection") {
            return line.value("ornaments", nlohmann::json::array());
        }
    }
    ADD_FAILURE() << name << ": no level selection in " << report;
    return nlohmann::json::array();
}

TEST(FreshLaunch, TwoLaunchesColourTheOrnamentsDifferently) {
    const auto work = FreshDir("fresh_launch");
    const nlohmann::json first = OrnamentsOfALaunch(work, "first");
    const nlohmann::json second = OrnamentsOfALaunch(work, "second");
    ASSERT_GE(first.size(), 2u) << first.dump();
    ASSERT_EQ(first.size(), second.size()) << first.dump() << " then " << second.dump();
    EXPECT_NE(first, second) << "the same ornament colours twice: " << first.dump();
}

}  // namespace
}  // namespace aq::e2e
