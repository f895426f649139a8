// A player's first minutes in the real window: level selection, level 1 solved by clicking
// its tiles (or by the keyboard), the completion window, the next level, quitting from the
// menu, and the star of level 1 in the saved progress afterwards. The game's --test-report
// tells the test where the controls are and how many taps each tile needs.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/sqlite_preference_store.hpp"
// Xlib's macros (None, Bool, Status, ...) come last.
#include "game_runner.hpp"
#include "x_session.hpp"

namespace aq::e2e {
namespace {

using nlohmann::json;

// Controls of other parts of the game that stand between a new player and the levels: the
// privacy window, the ad consent dialog, a full-screen ad, the rating prompt.
constexpr const char* kDismiss[] = {"Agree", "Accept", "Close", "Later"};

// The first report line, from the `skip`-th on, that satisfies `match`; waits for it. While
// none does, a window or ad of another part of the game may be in the way: the newest line's
// reachable controls say so, and the test answers it as a player would.
std::optional<json> WaitFor(XSession& x, const std::filesystem::path& report, std::size_t& skip,
                            const std::function<bool(const json&)>& match, double seconds = 20.0) {
    std::size_t answered = 0;
    for (double waited = 0.0; waited < seconds; waited += 0.05) {
        std::ifstream in(report);
        std::string line;
        std::size_t index = 0;
        std::optional<json> newest;
        while (std::getline(in, line)) {
            ++index;
            if (index <= skip || line.empty()) {
                continue;
            }
            json j = json::parse(line, nullptr, false);
            if (j.is_discarded()) {
                continue;
            }
            if (match(j)) {
                skip = index;
                return j;
            }
            newest = std::move(j);
        }
        if (newest && index > answered) {
            for (const char* name : kDismiss) {
                if (newest->value("reachable", json::object()).contains(name)) {
                    const json& p = newest->at("reachable").at(name);
                    x.Click(p.at(0).get<int>(), p.at(1).get<int>());
                    answered = index;
                    break;
                }
            }
        }
        XSession::Sleep(0.05);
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

int StoredStars(const std::filesystem::path& data, int level) {
    auto opened = SqlitePreferenceStore::OpenReadOnly(data / SqlitePreferenceStore::kFileName);
    if (!opened.store) {
        ADD_FAILURE() << "cannot open the saved progress: " << opened.reason;
        return -2;
    }
    const std::string key = "StarsInLevelCount" + std::to_string(level);
    return opened.store->HasKey(key) ? opened.store->GetInt(key) : -1;
}

struct Run {
    int width;
    int height;
    bool keyboard;
};

class PlayThrough : public ::testing::TestWithParam<Run> {};

TEST_P(PlayThrough, SolveLevelOneGoOnToLevelTwoAndQuit) {
    const auto [w, h, keyboard] = GetParam();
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
    std::size_t seen = 0;

    const auto selection = WaitFor(x, report, seen, Screen("selection", -1, "level 1"));
    ASSERT_TRUE(selection) << "no level selection";
    EXPECT_EQ(selection->value("starts", -1), 0) << "no level runs before one is picked";
    EXPECT_FALSE(selection->at("buttons").contains("level 5")) << "level 5 starts locked";
    if (!keyboard) {
        Shot(x, work, "selection", size);
    }

    if (keyboard) {
        // The focus starts on level 1.
        ASSERT_TRUE(x.PressKey(XK_Return));
    } else {
        const auto [bx, by] = At(*selection, "level 1");
        ASSERT_TRUE(x.Click(bx, by));
    }
    // A level whose scramble happens to leave it solved completes in its own start.
    const auto started = WaitFor(x, report, seen, [](const json& j) {
        return j.value("level", 0) == 1 &&
               ((j.value("screen", "") == "game" && Has(j, "menu")) ||
                (j.value("screen", "") == "complete" && Has(j, "next")));
    });
    ASSERT_TRUE(started) << "level 1 did not start";

    if (started->value("screen", "") == "game") {
        EXPECT_EQ(started->at("labels").value("level", ""), "1");
        EXPECT_EQ(started->at("labels").value("hints", ""), "4");
        EXPECT_FALSE(started->at("buttons").contains("prev")) << "level 0 has no record";
        EXPECT_FALSE(started->at("buttons").contains("next")) << "level 1 has no record yet";
        if (!keyboard) {
            Shot(x, work, "level", size);
        }
        std::pair<int, int> focus = {started->at("focus").at(0).get<int>(),
                                     started->at("focus").at(1).get<int>()};
        for (const json& tile : started->at("tiles")) {
            const int taps = tile.at("taps").get<int>();
            if (taps == 0) {
                continue;
            }
            if (keyboard) {
                const int cx = tile.at("cell").at(0).get<int>();
                const int cy = tile.at("cell").at(1).get<int>();
                for (; focus.first < cx; ++focus.first)
                    x.PressKey(XK_Right);
                for (; focus.first > cx; --focus.first)
                    x.PressKey(XK_Left);
                for (; focus.second < cy; ++focus.second)
                    x.PressKey(XK_Up);
                for (; focus.second > cy; --focus.second)
                    x.PressKey(XK_Down);
                for (int i = 0; i < taps; ++i) {
                    x.PressKey(XK_space);
                }
            } else {
                for (int i = 0; i < taps; ++i) {
                    x.Click(tile.at("at").at(0).get<int>(), tile.at("at").at(1).get<int>());
                }
            }
        }
    }

    const auto complete = WaitFor(x, report, seen, Screen("complete", 1, "next"));
    ASSERT_TRUE(complete) << "no completion window after solving level 1";
    EXPECT_TRUE(complete->value("star", false));
    if (!keyboard) {
        Shot(x, work, "complete", size);
        const auto [nx, ny] = At(*complete, "next");
        ASSERT_TRUE(x.Click(nx, ny));
    } else {
        ASSERT_TRUE(x.PressKey(XK_Return));
    }

    // Leaving a completed level may show a full-screen ad first.
    const auto second = WaitFor(x, report, seen, [](const json& j) {
        return j.value("level", 0) == 2 &&
               ((j.value("screen", "") == "game" && Has(j, "menu")) ||
                (j.value("screen", "") == "complete" && Has(j, "next")));
    });
    ASSERT_TRUE(second) << "level 2 did not start";
    EXPECT_EQ(second->at("labels").value("level", ""), "2");

    // Esc opens the menu; its quit button ends the game.
    if (second->value("screen", "") == "game") {
        ASSERT_TRUE(x.PressKey(XK_Escape));
        const auto menu = WaitFor(x, report, seen, Screen("menu", 2, "quit"));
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
    EXPECT_EQ(StoredStars(data, 2), -1);
}

INSTANTIATE_TEST_SUITE_P(Window, PlayThrough,
                         ::testing::Values(Run{540, 1080, false}, Run{1080, 2400, false},
                                           Run{540, 1080, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.keyboard ? "_keyboard" : "_mouse");
                         });

}  // namespace
}  // namespace aq::e2e
