#pragma once
// Reading the game's --test-report lines in the ads and services end-to-end tests: wait for a
// line that matches, answering the windows and dialogs named in `answer` as a player would
// while they stand in the way.

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "x_session.hpp"

namespace aq::e2e {

using Line = nlohmann::json;

inline bool Reaches(const Line& line, const std::string& name) {
    return line.value("reachable", Line::object()).contains(name);
}

inline bool HasButton(const Line& line, const std::string& name) {
    return line.value("buttons", Line::object()).contains(name);
}

inline std::pair<int, int> PointOf(const Line& line, const char* group, const std::string& name) {
    const Line& p = line.at(group).at(name);
    return {p.at(0).get<int>(), p.at(1).get<int>()};
}

// The first line after the `skip`-th that satisfies `match` within `seconds` (scaled by
// AQ_TEST_TIME_SCALE); `skip` moves past it.
inline std::optional<Line> WaitForLine(XSession& x, const std::filesystem::path& report,
                                       std::size_t& skip,
                                       const std::function<bool(const Line&)>& match,
                                       const std::vector<std::string>& answer = {},
                                       double seconds = 30.0) {
    std::size_t answered = 0;
    for (const auto until = testing_time::DeadlineIn(seconds);
         std::chrono::steady_clock::now() < until;) {
        std::ifstream in(report);
        std::string text;
        std::size_t index = 0;
        std::optional<Line> newest;
        while (std::getline(in, text)) {
            ++index;
            if (index <= skip || text.empty()) {
                continue;
            }
            Line line = Line::parse(text, nullptr, false);
            if (line.is_discarded()) {
                continue;
            }
            if (match(line)) {
                skip = index;
                return line;
            }
            newest = std::move(line);
        }
        if (newest && index > answered) {
            for (const std::string& name : answer) {
                if (Reaches(*newest, name)) {
                    const auto [px, py] = PointOf(*newest, "reachable", name);
                    x.Click(px, py);
                    answered = index;
                    break;
                }
            }
        }
        XSession::Sleep(0.05);
    }
    return std::nullopt;
}

// The first line after the `skip`-th that satisfies `done`, while the first control of `clicks`
// that the newest line reaches is clicked, as a player answers what is in front of them. A
// window of another part of the game can open over the control and take the click: when the
// game writes nothing new for `patience` seconds after a click, the newest line is answered
// again. Both times are scaled by AQ_TEST_TIME_SCALE.
inline std::optional<Line> ClickThrough(XSession& x, const std::filesystem::path& report,
                                        std::size_t& skip,
                                        const std::function<bool(const Line&)>& done,
                                        const std::vector<std::string>& clicks,
                                        double seconds = 30.0, double patience = 2.0) {
    using Clock = std::chrono::steady_clock;
    std::size_t clickedAt = 0;
    auto clickedWhen = Clock::now();
    for (const auto until = testing_time::DeadlineIn(seconds); Clock::now() < until;) {
        std::ifstream in(report);
        std::string text;
        std::size_t index = 0;
        std::optional<Line> newest;
        while (std::getline(in, text)) {
            ++index;
            Line line = Line::parse(text, nullptr, false);
            if (line.is_discarded()) {
                continue;
            }
            if (index > skip && done(line)) {
                skip = index;
                return line;
            }
            newest = std::move(line);
        }
        const bool stale = Clock::now() - clickedWhen > testing_time::ScaledDuration(patience);
        if (newest && (index != clickedAt || stale)) {
            for (const std::string& name : clicks) {
                if (Reaches(*newest, name)) {
                    const auto [px, py] = PointOf(*newest, "reachable", name);
                    x.Click(px, py);
                    clickedAt = index;
                    clickedWhen = Clock::now();
                    break;
                }
            }
        }
        XSession::Sleep(0.05);
    }
    return std::nullopt;
}

}  // namespace aq::e2e
