// A player's first minutes in the real window: level selection, level 1 solved by clicking
// its tiles (or by the keyboard), the completion window, the next level, quitting from the
// menu, and the star of level 1 in the saved progress afterwards; and the level of the day. The
// game's --test-report tells the test where the controls are and how many taps each tile needs.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/base/version.hpp"
#include "platform/store/sqlite_preference_store.hpp"
// Xlib's macros (None, Bool, Status, ...) come last.
#include "game_runner.hpp"
#include "report_driver.hpp"
#include "x_session.hpp"

namespace aq::e2e {
namespace {

using nlohmann::json;

struct Run {
    int width;
    int height;
    bool keyboard;
};

class PlayThrough : public ::testing::TestWithParam<Run> {};

TEST_P(PlayThrough, SolveLevelOneGoOnToLevelTwoAndQuit) {
    const int w = GetParam().width;
    const int h = GetParam().height;
    const bool keyboard = GetParam().keyboard;
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const auto work = FreshDir("play_" + size + (keyboard ? "_keys" : "_mouse"));
    const auto data = work / "data";
    const auto report = work / "report.jsonl";

    XSession x;
    std::string error;
    ASSERT_TRUE(x.Start(1600, 2600, &error)) << error;
    ASSERT_TRUE(
        x.StartGame(std::string(AQ_BINARY_DIR) + "/aqueduct",
                    {"--size", size, "--data-dir", data.string(), "--test-report", report.string()},
                    work / "stderr.txt"));
    const auto levelStarted = [](int level) {
        return [level](const json& j) {
            // A level whose scramble happens to leave it solved completes in its own start.
            return j.value("level", 0) == level &&
                   ((j.value("screen", "") == "game" && Has(j, "menu")) ||
                    (j.value("screen", "") == "complete" && Has(j, "next")));
        };
    };

    const auto selectionReady = Screen("selection", -1, "level 1");
    bool sawSelection = false;
    const auto started = Act(x, report, selectionReady, levelStarted(1), [&](const json& line) {
        sawSelection = true;
        EXPECT_EQ(x.WindowClass(), kAppId) << "the desktop entry's StartupWMClass";
        EXPECT_EQ(line.value("starts", -1), 0) << "no level runs before one is picked";
        EXPECT_FALSE(Has(line, "level 5")) << "level 5 starts locked";
        if (keyboard) {
            // The first key shows the focus, which starts on level 1.
            x.PressKey(XK_Right);
            x.PressKey(XK_Left);
            Shot(x, work, "selection_keys", size);
            x.PressKey(XK_Return);
        } else {
            Shot(x, work, "selection", size);
            const auto [bx, by] = At(line, "level 1");
            x.Click(bx, by);
        }
    });
    ASSERT_TRUE(sawSelection) << "no level selection";
    ASSERT_TRUE(started) << "level 1 did not start";

    std::optional<json> complete = started;
    if (started->value("screen", "") == "game") {
        EXPECT_EQ(started->at("labels").value("level", ""), "1");
        EXPECT_EQ(started->at("labels").value("hints", ""), "4");
        EXPECT_FALSE(Has(*started, "prev")) << "level 0 has no record";
        EXPECT_FALSE(Has(*started, "next")) << "level 1 has no record yet";
        // One tap at a time, each acted on once the report shows the last one's turn: a click
        // still on its way when the level completes would land on the completion window.
        complete = Act(
            x, report, Screen("game", 1, "menu"), Screen("complete", 1, "next"),
            [&](const json& line) {
                if (!keyboard && !std::filesystem::exists(work / "level.png")) {
                    Shot(x, work, "level", size);
                }
                if (keyboard && !std::filesystem::exists(work / "level_keys.png")) {
                    Shot(x, work, "level_keys", size);
                }
                std::pair<int, int> focus = {line.at("focus").at(0).get<int>(),
                                             line.at("focus").at(1).get<int>()};
                for (const json& tile : line.at("tiles")) {
                    if (tile.at("taps").get<int>() == 0) {
                        continue;
                    }
                    if (keyboard) {
                        const int cx = tile.at("cell").at(0).get<int>();
                        const int cy = tile.at("cell").at(1).get<int>();
                        for (; focus.first < cx; ++focus.first) {
                            x.PressKey(XK_Right);
                        }
                        for (; focus.first > cx; --focus.first) {
                            x.PressKey(XK_Left);
                        }
                        for (; focus.second < cy; ++focus.second) {
                            x.PressKey(XK_Up);
                        }
                        for (; focus.second > cy; --focus.second) {
                            x.PressKey(XK_Down);
                        }
                    }
                    // A click the loaded machine delivered late counts as a hold
                    // and locks its tile: unlock it, then turn it.
                    const bool locked = tile.value("locked", false);
                    if (locked && keyboard) {
                        x.PressKey(XK_l);
                    } else if (locked) {
                        x.Click(tile.at("at").at(0).get<int>(), tile.at("at").at(1).get<int>(), 3);
                    }
                    if (keyboard) {
                        x.PressKey(XK_space);
                    } else {
                        x.Click(tile.at("at").at(0).get<int>(), tile.at("at").at(1).get<int>());
                    }
                    return;
                }
            },
            60);
    }
    ASSERT_TRUE(complete) << "no completion window after solving level 1";
    EXPECT_TRUE(complete->value("star", false));

    // Leaving a completed level may show a full-screen ad first.
    const auto second =
        Act(x, report, Screen("complete", 1, "next"), levelStarted(2), [&](const json& line) {
            if (keyboard) {
                x.PressKey(XK_Return);
            } else {
                Shot(x, work, "complete", size);
                const auto [nx, ny] = At(line, "next");
                x.Click(nx, ny);
            }
        });
    ASSERT_TRUE(second) << "level 2 did not start";
    EXPECT_EQ(second->at("labels").value("level", ""), "2");

    // Esc opens the menu; its quit button ends the game.
    if (second->value("screen", "") == "game") {
        const auto menu = Act(x, report, Screen("game", 2, "menu"), Screen("menu", 2, "quit"),
                              [&](const json&) { x.PressKey(XK_Escape); });
        ASSERT_TRUE(menu) << "Esc did not open the menu";
        const auto [qx, qy] = At(*menu, "quit");
        ASSERT_TRUE(x.Click(qx, qy));
        const std::optional<int> code = x.WaitGame(15.0);
        ASSERT_TRUE(code) << "the game did not quit";
        EXPECT_EQ(*code, 0);
    } else {
        x.StopGame();
    }

    EXPECT_EQ(StoredStars(data, 1), 1);
    // Level 2 is left unplayed, unless its scramble happened to leave it solved at its start.
    EXPECT_EQ(StoredStars(data, 2), second->value("screen", "") == "complete" ? 1 : -1);
}

// The level of the day in the real window, on a date given to the game: opened from level
// selection although locked, solved by clicks, its result copied to the X clipboard, and its
// record kept apart from the level's own.
TEST(LevelOfTheDay, OpensLockedIsSolvedByClicksAndItsResultIsCopied) {
    const std::string size = "540x1080";
    const auto work = FreshDir("day_" + size);
    const auto data = work / "data";
    const auto report = work / "report.jsonl";
    XSession x;
    std::string error;
    ASSERT_TRUE(x.Start(1600, 2600, &error)) << error;
    ASSERT_TRUE(x.StartGame(std::string(AQ_BINARY_DIR) + "/aqueduct",
                            {"--size", size, "--data-dir", data.string(), "--test-report",
                             report.string(), "--date", "2027-01-02"},
                            work / "stderr.txt"));
    const auto dayStarted = [](const json& j) {
        return j.value("day", "") == "2027-01-02" &&
               ((j.value("screen", "") == "game" && Has(j, "menu")) ||
                (j.value("screen", "") == "complete" && Has(j, "share")));
    };
    const auto started =
        Act(x, report, Screen("selection", -1, "day"), dayStarted, [&](const json& line) {
            const auto [bx, by] = At(line, "day");
            x.Click(bx, by);
        });
    ASSERT_TRUE(started) << "the level of the day did not open";
    // The date's level on every build (the seeded generator's shuffle).
    const int level = started->value("level", 0);
    EXPECT_EQ(level, 616);

    const auto complete =
        Act(x, report, Screen("game", level, "menu"), Screen("complete", level, "share"),
            [&](const json& line) {
                const json& tiles = line.at("tiles");
                // Half of the tiles put in place first, for a picture of the level in play.
                const bool pictured = std::filesystem::exists(work / "day_level.png");
                std::size_t turned = 0;
                for (const json& tile : tiles) {
                    const int taps = tile.at("taps").get<int>();
                    for (int i = 0; i < taps; ++i) {
                        x.Click(tile.at("at").at(0).get<int>(), tile.at("at").at(1).get<int>());
                    }
                    if (!pictured && ++turned == tiles.size() / 2) {
                        XSession::Sleep(0.5);
                        Shot(x, work, "day_level", size);
                    }
                }
            });
    ASSERT_TRUE(complete) << "no completion window after solving the level of the day";
    EXPECT_FALSE(Has(*complete, "next")) << "the window shares instead";
    EXPECT_TRUE(complete->value("star", false)) << "the day's star";

    const auto shared = Act(
        x, report, Screen("complete", level, "share"),
        [](const json& j) { return j.value("shareNotice", "") == "Copied to the clipboard"; },
        [&](const json& line) {
            const auto [sx, sy] = At(line, "share");
            x.Click(sx, sy);
        });
    ASSERT_TRUE(shared) << "the result did not reach the clipboard";
    Shot(x, work, "day_complete", size);

    // Back on level selection (perhaps past a full-screen ad), the day's button has its star.
    const auto back = Act(
        x, report, Screen("complete", level, "levels"),
        [](const json& j) { return j.value("screen", "") == "selection" && Has(j, "day"); },
        [&](const json& line) {
            const auto [lx, ly] = At(line, "levels");
            x.Click(lx, ly);
        });
    ASSERT_TRUE(back) << "no way back to level selection";
    EXPECT_TRUE(back->value("dayStar", false));
    Shot(x, work, "day_selection", size);
    x.StopGame();

    EXPECT_EQ(StoredStars(data, level), -1) << "the level's own record is untouched";
    auto opened = SqlitePreferenceStore::OpenReadOnly(data / SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(opened.store) << opened.reason;
    EXPECT_EQ(opened.store->GetString("DayLevelRecord").substr(0, 11), "2027-01-02 ");
}

INSTANTIATE_TEST_SUITE_P(Window, PlayThrough,
                         ::testing::Values(Run{540, 1080, false}, Run{1080, 2400, false},
                                           Run{540, 1080, true},
                                           // A portrait tablet, played on the whole window.
                                           Run{1536, 2048, false},
                                           // Landscape: clicks land through the phone stage.
                                           Run{1600, 900, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.keyboard ? "_keyboard" : "_mouse");
                         });

}  // namespace
}  // namespace aq::e2e
