#pragma once
// Drives the game through its --test-report: waits for the report to settle, answers the
// windows of other parts of the game that stand in the way, acts on a screen until another
// shows, and takes screenshots.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "support/time_scale.hpp"
#include "x_session.hpp"

namespace aq::e2e {

using nlohmann::json;

// Controls of other parts of the game that stand between a new player and the levels: the
// privacy window, the ad consent dialog, a full-screen ad, the rating prompt.
inline constexpr const char* kDismiss[] = {"Agree", "Accept", "Close", "Later"};

// The newest report line once the game has written nothing new for `quiet` seconds. A window
// or ad of another part of the game may be in the way meanwhile: the newest line's reachable
// controls say so, and the test answers it as a player would. Both times are scaled by
// AQ_TEST_TIME_SCALE and read from the clock.
inline std::optional<json> Settle(XSession& x, const std::filesystem::path& report,
                                  double quiet = 0.8, double seconds = 45.0) {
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
// shows. A busy game may take longer than the quiet time to answer a click: the line acted on,
// still the newest, is not acted on again until `lost` seconds (scaled) show that nothing came of
// it, since clicks still on their way would then land twice, the last of them perhaps on a window
// the first ones opened.
inline std::optional<json> Act(XSession& x, const std::filesystem::path& report,
                               const std::function<bool(const json&)>& ready,
                               const std::function<bool(const json&)>& done,
                               const std::function<void(const json&)>& act, int attempts = 12,
                               double lost = 10.0) {
    std::optional<json> actedOn;
    auto actedAt = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < attempts;) {
        const std::optional<json> line = Settle(x, report);
        if (!line) {
            return std::nullopt;
        }
        if (done(*line)) {
            return line;
        }
        if (actedOn && *line == *actedOn &&
            std::chrono::steady_clock::now() - actedAt < testing_time::ScaledDuration(lost)) {
            continue;
        }
        ++attempt;
        if (ready(*line)) {
            act(*line);
            actedOn = line;
            actedAt = std::chrono::steady_clock::now();
        }
    }
    return std::nullopt;
}

inline bool Has(const json& line, const std::string& button) {
    return line.value("buttons", json::object()).contains(button);
}

// A screen (of a level, or any) whose button `button` a click reaches.
inline std::function<bool(const json&)> Screen(const std::string& name, int level,
                                               const std::string& button) {
    return [name, level, button](const json& j) {
        return j.value("screen", "") == name && (level < 0 || j.value("level", 0) == level) &&
               Has(j, button);
    };
}

// The centre of a named button of a report line.
inline std::pair<int, int> At(const json& line, const std::string& button) {
    const json& p = line.at("buttons").at(button);
    return {p.at(0).get<int>(), p.at(1).get<int>()};
}

// Screenshots go to the test's folder, and also to $AQ_E2E_SHOTS (named with the window size)
// when that is set, which is how docs/screenshots is made.
inline void Shot(XSession& x, const std::filesystem::path& work, const std::string& name,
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

}  // namespace aq::e2e
