// The outreach services from outside: the privacy window greets a new player and is gone
// after agreeing and starting again; a command-line play leaves its reports in events.jsonl.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game_runner.hpp"
#include "services_e2e_report.hpp"

namespace aq::e2e {
namespace {

TEST(ServicesE2e, PrivacyWindowShowsOnAFreshFolderAndNotAfterAgreeing) {
    const auto work = FreshDir("services_privacy");
    const auto data = work / "data";
    XSession x;
    std::string error;
    ASSERT_TRUE(x.Start(1400, 2500, &error)) << error;

    const auto run = [&](const std::string& name) {
        return x.StartGame(std::string(AQ_BINARY_DIR) + "/aqueduct",
                           {"--size", "540x1080", "--data-dir", data.string(), "--test-report",
                            (work / (name + ".jsonl")).string()},
                           work / (name + "_stderr.txt"));
    };

    ASSERT_TRUE(run("first"));
    std::size_t seen = 0;
    // The ad consent dialog comes over the privacy window a moment after the start (a report
    // may show the privacy window before it); once it is answered the privacy window is in
    // reach.
    const auto consent = WaitForLine(x, work / "first.jsonl", seen,
                                     [](const Line& l) { return Reaches(l, "Accept"); });
    ASSERT_TRUE(consent) << "no ad consent dialog on a fresh data folder";
    const auto [cx, cy] = PointOf(*consent, "reachable", "Accept");
    ASSERT_TRUE(x.Click(cx, cy));
    const auto privacy = WaitForLine(x, work / "first.jsonl", seen, [](const Line& l) {
        return Reaches(l, "Agree") && !Reaches(l, "Accept");
    });
    ASSERT_TRUE(privacy) << "no privacy window on a fresh data folder";
    EXPECT_FALSE(HasButton(*privacy, "level 1")) << "the window keeps taps from the levels";
    XSession::Sleep(0.3);
    EXPECT_TRUE(x.Screenshot(work / "privacy.png"));
    const auto levels =
        ClickThrough(x, work / "first.jsonl", seen,
                     [](const Line& l) { return HasButton(l, "level 1") && !Reaches(l, "Agree"); },
                     {"Accept", "Agree"});
    ASSERT_TRUE(levels) << "the levels are not in reach after agreeing";
    x.StopGame();

    ASSERT_TRUE(run("second"));
    seen = 0;
    const auto again = WaitForLine(x, work / "second.jsonl", seen,
                                   [](const Line& l) { return HasButton(l, "level 1"); });
    ASSERT_TRUE(again) << "no level selection on the second start";
    EXPECT_FALSE(Reaches(*again, "Agree"));
    EXPECT_FALSE(Reaches(*again, "Accept")) << "the consent answer is kept too";
    EXPECT_FALSE(WaitForLine(
        x, work / "second.jsonl", seen, [](const Line& l) { return Reaches(l, "Agree"); }, {}, 1.5))
        << "the privacy window came back";
    x.StopGame();
}

TEST(ServicesE2e, CommandLinePlayReportsMainMenuLevelStartAndCompletion) {
    const auto work = FreshDir("services_cli_events");
    const auto data = work / "data";
    const std::string cmd = Quote(std::string(AQ_BINARY_DIR) + "/aqueduct-cli") +
                            " play --level 3 --data-dir " + Quote(data.string()) + " >" +
                            Quote((work / "out.txt").string()) + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (work / "out.txt");

    std::ifstream in(data / "events.jsonl");
    ASSERT_TRUE(in) << "no events.jsonl in the data folder";
    std::vector<Line> events;
    for (std::string text; std::getline(in, text);) {
        events.push_back(Line::parse(text));
    }
    const auto has = [&](const std::string& key, const std::string& value) {
        for (const Line& e : events) {
            if (e.at("event") == "Сцена" && e.at("params") == Line::array({{key, value}})) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("Главное меню", "Открыто"));
    EXPECT_TRUE(has("Уровень: 3", "Начат"));
    EXPECT_TRUE(has("Уровень: 3", "Пройден"));
    for (const Line& e : events) {
        EXPECT_TRUE(e.contains("time")) << e.dump();
    }
}

}  // namespace
}  // namespace aq::e2e
