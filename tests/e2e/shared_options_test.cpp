// The options the game, `aqueduct-cli play` and `render` share take the same forms in each:
// a refused form exits with 2 (a usage error) from every binary, an accepted one gets past the
// command line in every binary (the game, without a display, then stops with 1; play may find
// no tile to tap on the smallest screen, also 1).

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "game_runner.hpp"

namespace aq::e2e {
namespace {

struct SharedForm {
    std::vector<std::string> args;  // "DATA" stands for a fresh data folder
    bool accepted;
};

const SharedForm kForms[] = {
    {{"--size", "360x720"}, true},
    {{"--size", "360X720"}, true},
    {{"--size=360x720"}, true},
    {{"--size", "100x100"}, true},
    {{"--size", "100x8192"}, true},
    {{"--size", "99x720"}, false},
    {{"--size", "360x8193"}, false},
    {{"--size", "10000x10000"}, false},
    {{"--size", "360"}, false},
    {{"--size"}, false},
    {{"--size", "360x720", "--size", "360x720"}, false},
    {{"--data-dir", "DATA"}, true},
    {{"--data-dir=DATA"}, true},
    {{"--data-dir", ""}, false},
    {{"--data-dir="}, false},
    {{"--data-dir", "--size", "360x720"}, false},
};

std::vector<std::string> WithData(const std::vector<std::string>& args,
                                  const std::filesystem::path& data) {
    std::vector<std::string> out;
    bool hasData = false;
    for (std::string a : args) {
        hasData = hasData || a.rfind("--data-dir", 0) == 0;
        if (const auto at = a.find("DATA"); at != std::string::npos) {
            a.replace(at, 4, data.string());
        }
        out.push_back(a);
    }
    if (!hasData) {
        out.insert(out.end(), {"--data-dir", data.string()});
    }
    return out;
}

std::string Shown(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) {
        s += "'" + a + "' ";
    }
    return s;
}

// One test per form, so that the forms' 48 launches spread over the cores.
class SharedOptionForm : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SharedOptionForm, EveryBinaryAcceptsOrRefusesIt) {
    const SharedForm& form = kForms[GetParam()];
    const auto work = FreshDir("shared_options" + std::to_string(GetParam()));
    const auto data = work / "data";
    const std::vector<std::string> args = WithData(form.args, data);
    const std::string shown = Shown(form.args);

    const RunResult game =
        RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", args, work);
    EXPECT_EQ(game.exitCode, form.accepted ? 1 : 2) << "game " << shown << game.err;

    std::vector<std::string> play = {"play", "--level", "1"};
    play.insert(play.end(), args.begin(), args.end());
    const RunResult played = RunBinary("env -u DISPLAY", "aqueduct-cli", play, work);
    EXPECT_EQ(played.exitCode == 2, !form.accepted) << "play " << shown << played.err;

    std::vector<std::string> render = {"render", "--level", "1", "--out",
                                       (work / "shot.png").string()};
    render.insert(render.end(), args.begin(), args.end());
    const RunResult rendered = RunBinary("env -u DISPLAY", "aqueduct-cli", render, work);
    EXPECT_EQ(rendered.exitCode, form.accepted ? 0 : 2) << "render " << shown << rendered.err;
}

// A form's name: its row and its words, e.g. "5_size_99x720".
std::string NameOf(std::size_t row, const SharedForm& form) {
    std::string name = std::to_string(row);
    for (const std::string& a : form.args) {
        name += '_';
        for (char c : a) {
            if (std::isalnum(static_cast<unsigned char>(c))) {
                name += c;
            } else if (name.back() != '_') {
                name += '_';
            }
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(SharedOptions, SharedOptionForm,
                         ::testing::Range<std::size_t>(0, std::size(kForms)),
                         [](const auto& info) { return NameOf(info.param, kForms[info.param]); });

// The game and render take a language too; play draws nothing to translate.
const SharedForm kLanguageForms[] = {
    {{"--lang", "Russian"}, true},  {{"--lang=Russian"}, true}, {{"--lang", "de_DE"}, true},
    {{"--lang", "Klingon"}, false}, {{"--lang", ""}, false},    {{"--lang="}, false},
};

class SharedLanguageForm : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SharedLanguageForm, TheGameAndRenderAcceptOrRefuseIt) {
    const SharedForm& form = kLanguageForms[GetParam()];
    const auto work = FreshDir("shared_lang" + std::to_string(GetParam()));
    const std::vector<std::string> args = WithData(form.args, work / "data");
    const std::string shown = Shown(form.args);
    const RunResult game =
        RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", args, work);
    EXPECT_EQ(game.exitCode, form.accepted ? 1 : 2) << "game " << shown << game.err;
    std::vector<std::string> render = {
        "render", "--level", "1", "--size", "360x720", "--out", (work / "shot.png").string()};
    render.insert(render.end(), args.begin(), args.end());
    const RunResult rendered = RunBinary("env -u DISPLAY", "aqueduct-cli", render, work);
    EXPECT_EQ(rendered.exitCode, form.accepted ? 0 : 2) << "render " << shown << rendered.err;
}

INSTANTIATE_TEST_SUITE_P(SharedOptions, SharedLanguageForm,
                         ::testing::Range<std::size_t>(0, std::size(kLanguageForms)),
                         [](const auto& info) {
                             return NameOf(info.param, kLanguageForms[info.param]);
                         });

}  // namespace
}  // namespace aq::e2e
