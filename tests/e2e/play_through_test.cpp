// A player's first minutes in the real window: level selection, level 1 solved by clicking
// its tiles (or by the keyboard), the completion window, the next level, quitting from the
// menu, and the star of level 1 in the saved progress afterwards. The game's --test-report
// tells the test where the controls are and how many taps each tile needs.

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
        EXPECT_EQ(x.WindowClass(), kAppId)
            << "the desktop entry's StartupWMClass";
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
        complete = Act(x, report, Screen("game", 1, "menu"), Screen("complete", 1, "next"),
                       [&](const json& line) {
                           if (!keyboard) {
                               Shot(x, work, "level", size);
                           }
                           std::pair<int, int> focus = {line.at("focus").at(0).get<int>(),
                                                        line.at("focus").at(1).get<int>()};
                           for (const json& tile : line.at("tiles")) {
                               const int taps = tile.at("taps").get<int>();
                               if (taps == 0) {
                                   continue;
                               }
                               if (keyboard && !std::filesystem::exists(work / "level_keys.png")) {
                                   Shot(x, work, "level_keys", size);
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
                               for (int i = 0; i < taps; ++i) {
                                   if (keyboard) {
                                       x.PressKey(XK_space);
                                   } else {
                                       x.Click(tile.at("at").at(0).get<int>(),
                                               tile.at("at").at(1).get<int>());
                                   }
                               }
                           }
                       });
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
