// The real window resized in the middle of a level, through the window system: a phone window
// dragged to a square, to a landscape window and to a tall phone keeps the level as it was (the
// taps each tile still needs) and every tile of it inside the window's stage, where a click
// still turns it. Screenshots of each size go to the test's folder (and to $AQ_E2E_SHOTS).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "platform/store/sqlite_preference_store.hpp"
// Xlib's macros (None, Bool, Status, ...) come last.
#include "game_runner.hpp"
#include "report_driver.hpp"
#include "x_session.hpp"

namespace aq::e2e {
namespace {

using Cell = std::pair<int, int>;

std::map<Cell, int> TapsByCell(const json& line) {
    std::map<Cell, int> taps;
    for (const json& tile : line.at("tiles")) {
        taps[{tile.at("cell").at(0).get<int>(), tile.at("cell").at(1).get<int>()}] =
            tile.at("taps").get<int>();
    }
    return taps;
}

// A game screen of this window size.
std::function<bool(const json&)> GameAt(int width, int height) {
    return [width, height](const json& j) {
        return j.value("screen", "") == "game" && Has(j, "menu") &&
               j.at("window").at(0).get<int>() == width &&
               j.at("window").at(1).get<int>() == height;
    };
}

TEST(WindowResize, ALevelKeepsItsTilesAndAWholeViewThroughEveryWindowShape) {
    const auto work = FreshDir("resize");
    const auto data = work / "data";
    std::filesystem::create_directories(data);
    {
        // A returning player who has read the how-to-play card, on level 200 (nine columns).
        auto opened = SqlitePreferenceStore::Open(data / SqlitePreferenceStore::kFileName);
        ASSERT_TRUE(opened.store) << opened.reason;
        for (int level = 1; level < 200; ++level) {
            opened.store->SetInt("StarsInLevelCount" + std::to_string(level), 1);
        }
        opened.store->SetInt("HowToPlaySeen", 1);
        opened.store->SetString("PrivacyPolicy", "True");
        opened.store->SetString("AdsConsent", "True");
    }
    const auto report = work / "report.jsonl";
    XSession x;
    std::string error;
    ASSERT_TRUE(x.Start(1700, 2500, &error)) << error;
    ASSERT_TRUE(x.StartGame(
        std::string(AQ_BINARY_DIR) + "/aqueduct",
        {"--size", "540x1080", "--data-dir", data.string(), "--test-report", report.string()},
        work / "stderr.txt"));

    const auto selection = [](const json& j) {
        return j.value("screen", "") == "selection" &&
               j.value("reachable", json::object()).contains("Continue");
    };
    const auto playing = [](const json& j) {
        return GameAt(540, 1080)(j) && j.value("level", 0) == 200;
    };
    std::optional<json> line = Act(x, report, selection, playing, [&](const json& j) {
        const json& at = j.at("reachable").at("Continue");
        x.Click(at.at(0).get<int>(), at.at(1).get<int>());
    });
    ASSERT_TRUE(line) << "level 200 did not start";

    // Three tiles turned once each: the level is under way.
    int turned = 0;
    for (const json& tile : line->at("tiles")) {
        if (turned < 3 && tile.at("taps").get<int>() > 1) {
            x.Click(tile.at("at").at(0).get<int>(), tile.at("at").at(1).get<int>());
            ++turned;
        }
    }
    ASSERT_EQ(turned, 3);
    XSession::Sleep(0.5);
    line = Settle(x, report);
    ASSERT_TRUE(line && playing(*line));
    const std::map<Cell, int> taps = TapsByCell(*line);
    Shot(x, work, "resize_before", "540x1080");

    for (const auto& [w, h] :
         {std::pair{1000, 1000}, std::pair{1600, 900}, std::pair{1080, 2400}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        ASSERT_TRUE(x.ResizeGame(w, h));
        line = Act(
            x, report, [](const json&) { return false; }, GameAt(w, h), [](const json&) {});
        ASSERT_TRUE(line) << "no game screen at the new size";
        EXPECT_EQ(line->value("level", 0), 200);
        EXPECT_EQ(line->value("starts", 0), 1) << "no new start";
        EXPECT_EQ(TapsByCell(*line), taps);
        // Every tile inside the stage, which fills the window's height.
        const int left = line->at("window").at(2).get<int>();
        const int stageWidth = line->at("size").at(0).get<int>();
        EXPECT_EQ(line->at("size").at(1).get<int>(), h);
        for (const json& tile : line->at("tiles")) {
            const int tx = tile.at("at").at(0).get<int>();
            const int ty = tile.at("at").at(1).get<int>();
            EXPECT_GT(tx, left);
            EXPECT_LT(tx, left + stageWidth);
            EXPECT_GT(ty, 0);
            EXPECT_LT(ty, h);
        }
        Shot(x, work, "resize_after", size);
    }

    // A click still turns the tile drawn under it.
    const json& tile = line->at("tiles").at(0);
    const Cell cell{tile.at("cell").at(0).get<int>(), tile.at("cell").at(1).get<int>()};
    x.Click(tile.at("at").at(0).get<int>(), tile.at("at").at(1).get<int>());
    XSession::Sleep(0.5);
    line = Settle(x, report);
    ASSERT_TRUE(line);
    EXPECT_EQ(TapsByCell(*line).at(cell), (taps.at(cell) + 3) % 4);
    x.StopGame();
}

}  // namespace
}  // namespace aq::e2e
