#include "platform/device/url_opener.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/log.hpp"
#include "support/temp_folder.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;

TEST(UrlOpenerTest, OnlyWebAndMailLinksAndLocalPagesAreOpenable) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.com", true},
        {"http://example.com/share?url=a%20b&title=T", true},
        {"HTTPS://Example.com/x", true},
        {"mailto:player@example.com", true},
        {"", false},
        {"example.com", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"file:///usr/share/doc/aqueduct/privacy.html", true},
        {"file:///usr/share/doc/aqueduct/privacy.html#ads", true},
        {"file:///usr/share/doc/a%20b/privacy.html", true},
        {"file:///usr/share/doc/a b/privacy.html", false},
        {"file:///usr/../etc/x.html", false},
        {"file://host/privacy.html", false},
        {"file:///.html", false},
        {"javascript:alert(1)", false},
        {"market://details?id=org.aqueduct.game", false},
        {"mailto:", false},
        {"-h", false},
        {"--help https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"https://example.com/\t", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
    }
}

class SpawnUrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Stands in for xdg-open: records how many arguments it got and each one.
        script_ = dir_ / "fake-open";
        std::ofstream(script_) << "#!/bin/sh\n"
                                  "out=\"$(dirname \"$0\")/calls\"\n"
                                  "printf '%s\\n' \"$#\" >> \"$out\"\n"
                                  "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n";
        fs::permissions(script_, fs::perms::owner_all);
    }

    std::string Calls() const {
        std::ifstream in(dir_ / "calls");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder temp_{"open"};
    const fs::path dir_ = temp_.path();
    fs::path script_;
};

TEST_F(SpawnUrlOpenerTest, HandsTheUrlOverAsOneArgumentWithoutAShell) {
    // Under a shell each of these would run touch; as an argument they are just bytes.
    const std::string d = dir_.string();
    const std::string url = "https://example.com/?q=1;touch${IFS}" + d +
                            "/pwned1;&x=$(touch${IFS}" + d + "/pwned2)&y=`touch${IFS}" + d +
                            "/pwned3`|'\"<>*";
    SpawnUrlOpener opener(script_.string());
    EXPECT_TRUE(opener.Open(url));
    opener.WaitForAll();
    EXPECT_EQ(Calls(), "1\n[" + url + "]\n");
    for (const char* f : {"pwned1", "pwned2", "pwned3"}) {
        EXPECT_FALSE(fs::exists(dir_ / f)) << f;
    }
}

TEST_F(SpawnUrlOpenerTest, RefusesWhatIsNotALinkAndStartsNothing) {
    SpawnUrlOpener opener(script_.string());
    RecordingLogSink log;
    for (const char* url : {"not a url", "file:///etc/passwd", "-h", "market://details?id=x"}) {
        EXPECT_FALSE(opener.Open(url)) << url;
    }
    opener.WaitForAll();
    EXPECT_FALSE(fs::exists(dir_ / "calls"));
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(SpawnUrlOpenerTest, AMissingOpenerIsLoggedNotFatal) {
    SpawnUrlOpener opener((dir_ / "no-such-opener").string());
    RecordingLogSink log;
    EXPECT_FALSE(opener.Open("https://example.com"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no-such-opener"), std::string::npos) << log.lines()[0];
}

TEST(PrintUrlOpenerTest, PrintsOneLinePerUrl) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    PrintUrlOpener opener(out);
    EXPECT_TRUE(opener.Open("market://details?id=org.aqueduct.game"));
    EXPECT_TRUE(opener.Open("https://example.com/?a=1&b=2"));
    EXPECT_FALSE(opener.Open("two\nlines"));
    std::rewind(out);
    char buf[256] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buf, n),
              "market://details?id=org.aqueduct.game\nhttps://example.com/?a=1&b=2\n");
}

}  // namespace
}  // namespace aq
