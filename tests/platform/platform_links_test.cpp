/*
 * Checks how links become addresses that a URL opener accepts: page names are recognised, store
 * links are rewritten as web addresses, and a page file is looked up in a list of folders and
 * returned as an escaped file address. The first two tests work on strings alone; the fixture adds
 * a real temporary folder with one page in it. The last test sends links through
 * DesktopAppServices into a recording opener, so no browser starts. The store's web host is set by
 * a free function and outlives a test, so the test that sets it also empties it.
 */
#include "platform/device/platform_links.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/device/url_opener.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;

// A shipped page is one bare file name ending in .html, with a non-empty stem and, after a #, a
// non-empty fragment without spaces. A slash, a scheme or a query makes it something else.
TEST(PlatformLinksTest, ShippedPagesArePlainHtmlFileNames) {
    const struct {
        const char* address;
        bool shipped;
    } cases[] = {
        {"privacy.html", true},
        {"privacy.html#ads", true},
        {"how-to_play2.html", true},
        {"privacy.htm", false},
        {".html", false},
        {"privacy.html#", false},
        {"privacy.html#a b", false},
        {"../privacy.html", false},
        {"docs/privacy.html", false},
        {"/usr/share/doc/aqueduct/privacy.html", false},
        {"https://example.com/privacy.html", false},
        {"privacy.html?x=1", false},
        {"-privacy.html", true},  // a name, never an option: it is resolved to a path first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsShippedPage(c.address), c.shipped) << c.address;
    }
}

TEST(PlatformLinksTest, StoreLinksBecomeTheStoresWebPage) {
    EXPECT_EQ(StoreWebPage("market://details?id=org.aqueduct.roads", "play.example.com"),
              "https://play.example.com/store/apps/details?id=org.aqueduct.roads");
    // Everything after details? is carried over, so further parameters such as the referrer stay
    // in the web address.
    EXPECT_EQ(StoreWebPage("market://details?id=a.b&referrer=x", "store.example"),
              "https://store.example/store/apps/details?id=a.b&referrer=x");
    // No address comes back for an empty id, an empty host, a search link or a link that is on the
    // web already.
    EXPECT_EQ(StoreWebPage("market://details?id=", "store.example"), std::nullopt);
    EXPECT_EQ(StoreWebPage("market://details?id=a.b", ""), std::nullopt);
    EXPECT_EQ(StoreWebPage("market://search?q=pipes", "store.example"), std::nullopt);
    EXPECT_EQ(StoreWebPage("https://store.example/x", "store.example"), std::nullopt);
}

class LocalPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern then
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "aq-page XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "doc");
        std::ofstream(dir_ / "doc" / "privacy.html") << "<p>policy</p>\n";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(LocalPageTest, FindsThePageInTheFirstFolderThatHasItAsAnOpenableAddress) {
    // Neither "missing" nor "bin" is ever created. The first folder is passed over, and the second
    // must be reduced to dir_/doc, since the system cannot walk through a "bin" that does not
    // exist.
    const std::optional<std::string> url =
        LocalPageUrl("privacy.html#ads", {dir_ / "missing", dir_ / "bin" / ".." / "doc"});
    ASSERT_TRUE(url.has_value());
    // The space in the folder's name is escaped; the fragment is kept.
    std::string folder = fs::canonical(dir_).string();
    folder.replace(folder.find(' '), 1, "%20");
    EXPECT_EQ(*url, "file://" + folder + "/doc/privacy.html#ads");
    EXPECT_TRUE(IsOpenableUrl(*url)) << *url;

    EXPECT_EQ(LocalPageUrl("other.html", {dir_ / "doc"}), std::nullopt);
    // This path does lead to the existing page; it is refused because the name has folders in it.
    EXPECT_EQ(LocalPageUrl("../doc/privacy.html", {dir_ / "doc"}), std::nullopt);
    // A folder named like the page is not the page.
    fs::create_directories(dir_ / "dir" / "privacy.html");
    EXPECT_EQ(LocalPageUrl("privacy.html", {dir_ / "dir"}), std::nullopt);
}

TEST_F(LocalPageTest, TheDesktopOpensStoreLinksOnTheWebAndSaysWhenAPageIsNotInstalled) {
    DesktopAppServices services;
    RecordingUrlOpener opened;
    services.UseUrlOpener(opened);
    SetStoreWebHost("play.example.com");
    services.OpenURL("market://details?id=org.aqueduct.roads");
    services.OpenURL("https://example.com/share");
    // The test binary has no privacy page beside it or in ../share/doc/aqueduct.
    RecordingLogSink log;
    // An absent page must not reach the opener: the list below holds just the two earlier links,
    // and the log gets one line naming the page.
    services.OpenURL("privacy.html");
    EXPECT_EQ(opened.urls(),
              (std::vector<std::string>{
                  "https://play.example.com/store/apps/details?id=org.aqueduct.roads",
                  "https://example.com/share"}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("privacy.html"), std::string::npos) << log.lines()[0];
    SetStoreWebHost("");
}

}  // namespace
}  // namespace aq
