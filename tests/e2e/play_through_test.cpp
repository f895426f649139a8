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
#include "x_session.hpp"

namespace aq::e2e {
namespace {

using nlohmann::json;

// Controls of other parts of the game that stand between a new player and the levels: the
// privacy window, the ad consent dialog, a full-screen ad, the rating prompt.
constexpr const char* kDismiss[] = {"Agree", "Accept", "Close", "Later"};

// The newest report line once the game has written nothing new for `quiet` seconds. A window
// or ad of another part of the game may be in the way meanwhile: the newest line's reachable
// controls say so, and the test answers it as a player would. Both times are scaled by
// AQ_TEST_TIME_SCALE and read from the clock.
std::optional<json> Settle(XSession& x, const std::filesystem::path& report, double quiet = 0.8,
                           double seconds = 45.0) {
    using Clock = std::chrono::steady_clock;
    const auto quietFor = testing_time::ScaledDuration(quiet);
    std::size_t lines = 0;
    auto changedAt = Clock::now();
    std::size_t answered = 0;
    std::optional<json> newest;
    for (const auto until = testing_time::DeadlineIn(seconds); Clock::now() < until;) {
        std::ifstream in(report);
        std::string text;
        std::size_t count = 0;
        std::optional<json> last;
        while (std::getline(in, text)) {
            json j = json::parse(text, nullptr, false);
            if (!j.is_discarded()) {
                ++count;
                last = std::move(j);
            }
        }
        if (count != lines) {
            lines = count;
            changedAt = Clock::now();
            newest = std::move(last);
        }
        if (newest && Clock::now() - changedAt >= quietFor) {
            bool dismissed = false;
            for (const char* name : kDismiss) {
                const json reachable = newest->value("reachable", json::object());
                if (answered != lines && reachable.contains(name)) {
                    x.Click(reachable.at(name).at(0).get<int>(),
                            reachable.at(name).at(1).get<int>());
                    answered = lines;
                    dismissed = true;
                    break;
                }
            }
            if (!dismissed) {
                return newest;
            }
            changedAt = Clock::now();
        }
        XSession::Sleep(0.05);
    }
    return newest;
}

// Acts on the game as it settles: `act` on a line that satisfies `ready` until a line
// satisfies `done`, which it answers. A missed action (a dialog of another part of the game
// opened just then, taps lost on a busy machine) is done again on the state the game then
// shows.
std::optional<json> Act(XSession& x, const std::filesystem::path& report,
                        const std::function<bool(const json&)>& ready,
                        const std::function<bool(const json&)>& done,
                        const std::function<void(const json&)>& act) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        const std::optional<json> line = Settle(x, report);
        if (!line) {
            return std::nullopt;
        }
        if (done(*line)) {
            return line;
        }
        if (ready(*line)) {
            act(*line);
        }
    }
    return std::nullopt;
}

bool Has(const json& line, const std::string& button) {
    return line.value("buttons", json::object()).contains(button);
}

// A screen (of a level, or any) whose button `button` a click reaches.
std::function<bool(const json&)> Screen(const std::string& name, int level,
                                        const std::string& button) {
    return [name, level, button](const json& j) {
        return j.value("screen", "") == name && (level < 0 || j.value("level", 0) == level) &&
               Has(j, button);
    };
}

// The centre of a named button of a report line.
std::pair<int, int> At(const json& line, const std::string& button) {
    const json& p = line.at("buttons").at(button);
    return {p.at(0).get<int>(), p.at(1).get<int>()};
}

// Screenshots go to the test's folder, and also to $AQ_E2E_SHOTS (named with the window size)
// when that is set, which is how docs/screenshots is made.
void Shot(XSession& x, const std::filesystem::path& work, const std::string& name,
          const std::string& size) {
    XSession::Sleep(0.3);
    EXPECT_TRUE(x.Screenshot(work / (name + ".png"))) << name;
    if (const char* dir = std::getenv("AQ_E2E_SHOTS")) {
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(work / (name + ".png"),
                                   std::filesystem::path(dir) / (name + "_" + size + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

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
