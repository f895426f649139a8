// The command-line splitter and the option parsers the game and the tools share.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/command_line.hpp"

namespace aq {
namespace {

using Args = std::vector<std::string>;

const KnownOptions kKnown{.valued = {"--size", "--data-dir", "--lang"},
                          .flags = {"--verbose", "-h"},
                          .pairs = {"--shot"}};

TEST(CommandLine, SplitsOptionsFlagsAndPositionals) {
    const CommandLine line = ParseCommandLine(
        {"12", "--size", "540x1080", "--data-dir=/tmp/a=b", "-h", "-3", "--shot", "1", "f.png"},
        kKnown);
    EXPECT_EQ(line.positional, (Args{"12", "-3"}));
    EXPECT_EQ(line.Required("--size"), "540x1080");
    // Only the first '=' separates the value.
    EXPECT_EQ(line.Required("--data-dir"), "/tmp/a=b");
    EXPECT_EQ(line.values.at("--shot"), (Args{"1", "f.png"}));
    EXPECT_TRUE(line.Has("-h"));
    EXPECT_FALSE(line.Has("--verbose"));
    EXPECT_EQ(ParseCommandLine({"--shot=2", "g.png"}, kKnown).values.at("--shot"),
              (Args{"2", "g.png"}));
    EXPECT_EQ(ParseCommandLine({"--lang="}, kKnown).Required("--lang"), "");
    EXPECT_THROW(line.Required("--lang"), UsageError);
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
    const CommandLine line =
        ParseCommandLine({"--verbose", "--", "--size", "-h", "--", "x"}, kKnown);
    EXPECT_EQ(line.positional, (Args{"--size", "-h", "--", "x"}));
    EXPECT_TRUE(line.Has("--verbose"));
    EXPECT_FALSE(line.Has("--size"));
    EXPECT_TRUE(ParseCommandLine({"--"}, kKnown).positional.empty());
}

TEST(CommandLine, RefusesWhatIsNotInTheSpecOrIsIncomplete) {
    const struct {
        Args args;
        const char* says;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--size"}, "--size needs a value"},
        // Another option is never taken as a value.
        {{"--data-dir", "--verbose"}, "--data-dir needs a value"},
        {{"--shot", "1"}, "--shot needs two values"},
        {{"--shot=1"}, "--shot needs two values"},
        {{"--verbose=yes"}, "--verbose takes no value"},
        {{"--verbose", "--verbose"}, "--verbose is given twice"},
        {{"--size", "1x1", "--size=2x2"}, "--size is given twice"},
    };
    for (const auto& c : cases) {
        try {
            ParseCommandLine(c.args, kKnown);
            ADD_FAILURE() << c.args[0] << " was accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.args[0] << ": " << e.what();
        }
    }
}

TEST(CommandLine, LaunchOptionsTakeOneFormAndOneRange) {
    const struct {
        Args args;
        bool accepted;
    } cases[] = {
        {{}, true},
        {{"--size", "540x1080"}, true},
        {{"--size", "540X1080"}, true},
        {{"--size=100x8192"}, true},
        {{"--size", "99x1080"}, false},
        {{"--size", "540x8193"}, false},
        {{"--size", "10000x10000"}, false},
        {{"--size", "540*1080"}, false},
        {{"--size", "+540x1080"}, false},
        {{"--data-dir", "/tmp/x"}, true},
        {{"--data-dir=/tmp/x"}, true},
        {{"--data-dir", ""}, false},
        {{"--data-dir="}, false},
        {{"--lang", "Russian"}, true},
        {{"--lang=English"}, true},
        {{"--lang", ""}, false},
        {{"--lang", "Klingon"}, false},
        {{"--lang", "ja"}, false},  // a language the interface has no texts in
        {{"--lang", "de"}, true},
    };
    for (const auto& c : cases) {
        const std::string shown = c.args.empty() ? "(none)" : c.args.back();
        if (c.accepted) {
            EXPECT_NO_THROW(ReadLaunchOptions(ParseCommandLine(c.args, kKnown))) << shown;
        } else {
            EXPECT_THROW(ReadLaunchOptions(ParseCommandLine(c.args, kKnown)), UsageError) << shown;
        }
    }
    const LaunchOptions none = ReadLaunchOptions(ParseCommandLine({}, kKnown));
    EXPECT_EQ(none.size.width, 540);
    EXPECT_EQ(none.size.height, 1080);
    EXPECT_TRUE(none.dataDir.empty());
    EXPECT_FALSE(none.language);
    const LaunchOptions given = ReadLaunchOptions(
        ParseCommandLine({"--size=360X720", "--data-dir", "d", "--lang", "Russian"}, kKnown));
    EXPECT_EQ(given.size.width, 360);
    EXPECT_EQ(given.size.height, 720);
    EXPECT_EQ(given.dataDir, "d");
    EXPECT_EQ(given.language, "Russian");
}

TEST(CommandLine, LanguagesAreTheTablesByNameOrCode) {
    const struct {
        const char* given;
        const char* language;
    } cases[] = {
        {"German", "German"},    {"german", "German"}, {"GERMAN", "German"},
        {"de", "German"},        {"de_DE", "German"},  {"de_AT.UTF-8", "German"},
        {"pt-BR", "Portuguese"}, {"uk", "Ukrainian"},  {"en_GB", "English"},
    };
    for (const auto& c : cases) {
        const LaunchOptions o = ReadLaunchOptions(ParseCommandLine({"--lang", c.given}, kKnown));
        EXPECT_EQ(o.language, c.language) << c.given;
    }
    try {
        ReadLaunchOptions(ParseCommandLine({"--lang", "Klingon"}, kKnown));
        ADD_FAILURE() << "Klingon was accepted";
    } catch (const UsageError& e) {
        const std::string says = e.what();
        EXPECT_NE(says.find("English, Russian, German, French, Spanish, Italian, Portuguese or "
                            "Ukrainian"),
                  std::string::npos)
            << says;
        EXPECT_NE(says.find("\"Klingon\""), std::string::npos) << says;
    }
}

TEST(WindowArgs, Sizes) {
    EXPECT_EQ(ParseWindowSize("540x1080").width, 540);
    EXPECT_EQ(ParseWindowSize("1080X2400").height, 2400);
    for (const char* bad : {"", "540", "540x", "x1080", "540x1080x2", "-540x1080", "99x1080",
                            "540x9000", "54 0x1080", "540,1080", "5.5x1080"}) {
        EXPECT_THROW(ParseWindowSize(bad), std::invalid_argument) << bad;
    }
}

TEST(WindowArgs, SafeAreaInsets) {
    const SafeAreaInsets s = ParseSafeArea("80,40");
    EXPECT_EQ(s.top, 80);
    EXPECT_EQ(s.bottom, 40);
    for (const char* bad : {"", "80", "80,", ",40", "-1,0", "80;40", "a,b"}) {
        EXPECT_THROW(ParseSafeArea(bad), std::invalid_argument) << bad;
    }
    EXPECT_NO_THROW(CheckSafeArea({270, 270}, {540, 1080}));
    EXPECT_THROW(CheckSafeArea({300, 300}, {540, 1080}), std::invalid_argument);
}

}  // namespace
}  // namespace aq
