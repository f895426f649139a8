/*
 * Tests the links that share buttons and store buttons open. A share button escapes the product
 * name, the hash tag and its store page address, joins them into its network's own format on its
 * first frame and keeps the result for later clicks. The tests therefore set all fields first, run
 * a frame, and then compare both the built link and the one recorded after a click.
 */
#include "services/share_button.hpp"

#include <gtest/gtest.h>

#include <string>

#include "services/game_url_button.hpp"
#include "services/our_games.hpp"
#include "services_fixture.hpp"

namespace aq {
namespace {

using ShareType = ShareButton::ShareType;

TEST(ShareButtonEscapeTest, EscapesAsTheShareLinksNeed) {
    // Spaces become "+", other escaped bytes become "%" with lower-case hex digits, and "-._~()*"
    // stay as they are. "Ё" is the two bytes D0 81 in UTF-8, hence "%d0%81".
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"Water Works", "Water+Works"},
        // A letter outside ASCII goes as its UTF-8 bytes.
        {"Pipes Ё", "Pipes+%d0%81"},
        {"AZaz09-._~()*", "AZaz09-._~()*"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {std::string("\x01\n\x1f\x7f", 4), "%01%0a%1f%7f"},
        {"https://s.example/a?id=x", "https%3a%2f%2fs.example%2fa%3fid%3dx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShareButton::EscapeURL(c.in), c.out) << c.in;
    }
}

class ShareButtonTest : public ServicesFixture {
  protected:
    // The product name and bundle identifier are not set here; the button takes them from the
    // fixture's app services.
    ShareButton* MakeButton(ShareType type, std::string host, std::string hashTag) {
        return Make<ShareButton>([&](ShareButton& b, GameObject&) {
            b.shareType = type;
            b.shareHost = host;
            b.storeHost = "store.example";
            b.hashTag = hashTag;
        });
    }
};

TEST_F(ShareButtonTest, BuildsEachNetworksLinkOnItsFirstFrame) {
    const std::string g =
        "https%3a%2f%2fstore.example%2fstore%2fapps%2fdetails%3fid%3dorg.example.pipes";
    const struct {
        ShareType type;
        const char* host;
        std::string link;
    } cases[] = {
        {ShareType::Facebook, "fb.example",
         "http://fb.example/sharer/sharer.php?s=100&p[url]=" + g +
             "&p[title]=Water+Works&p[summary]=Play+now%21"},
        {ShareType::Twitter, "tw.example",
         "http://tw.example/share?&url=" + g + "&counturl=" + g + "&text=Play+now%21"},
        {ShareType::Vkontakte, "vk.example",
         "http://vk.example/share.php?url=" + g +
             "&noparse=false&title=Water+Works&description=Play+now%21"},
        {ShareType::Odnoklassniki, "ok.example",
         "https://ok.example/offer?url=" + g + "&title=Water+Works&description=Play+now%21"},
        {ShareType::Mail, "mail.example",
         "http://mail.example/share?url=" + g + "&title=Water+Works&description=Play+now%21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ShareButton::ShareTypeName(c.type));
        ShareButton* button = MakeButton(c.type, c.host, "Play now!");
        // Before the first frame there is no link yet.
        EXPECT_TRUE(button->Url().empty());
        app().Step();
        EXPECT_EQ(button->GameUrl(),
                  "https://store.example/store/apps/details?id=org.example.pipes");
        EXPECT_EQ(button->Title(), "Water Works");
        EXPECT_EQ(button->Url(), c.link);

        // Forgets the links opened in earlier cases, so that the click below must account for
        // exactly one.
        app().urls().Clear();
        button->OnClick();
        EXPECT_EQ(urls(), std::vector<std::string>{c.link});
    }
}

TEST_F(ShareButtonTest, AnEmptyHashTagLeavesTheLastValueEmpty) {
    ShareButton* button = MakeButton(ShareType::Facebook, "fb.example", "");
    app().Step();
    const std::string tail = "&p[summary]=";
    // The sizes are unsigned, so a link shorter than the tail would make the subtraction below
    // wrap to a huge position.
    ASSERT_GE(button->Url().size(), tail.size());
    EXPECT_EQ(button->Url().substr(button->Url().size() - tail.size()), tail);
}

TEST_F(ShareButtonTest, TheProductNameIsEscapedAsTheTitle) {
    // The name has to change before the button's first frame, since the link is built then.
    services_.SetProductName("Pipes Ё");
    ShareButton* button = MakeButton(ShareType::Vkontakte, "vk.example", "");
    app().Step();
    EXPECT_NE(button->Url().find("&title=Pipes+%d0%81&"), std::string::npos) << button->Url();
}

TEST_F(ShareButtonTest, TheLinkIsBuiltOnceAndLaterTextChangesAreIgnored) {
    ShareButton* button = MakeButton(ShareType::Mail, "mail.example", "first");
    app().Step();
    // The link was built in the frame above, so this text comes too late to appear in it.
    button->hashTag = "second";
    app().Frames(2);
    EXPECT_NE(button->Url().find("&description=first"), std::string::npos);
}

TEST_F(ShareButtonTest, WithoutAHostNothingOpens) {
    ShareButton* button = MakeButton(ShareType::Twitter, "", "x");
    app().Step();
    // With the host empty no partial link is built, the click opens nothing, and something is
    // written to the log.
    EXPECT_TRUE(button->Url().empty());
    button->OnClick();
    EXPECT_TRUE(urls().empty());
    EXPECT_FALSE(app().log().lines().empty());
}

TEST_F(ShareButtonTest, StoreButtonsOpenTheirPages) {
    auto* fixed = Make<GameUrlButton>([](GameUrlButton& b, GameObject&) {
        // Both store fields are set, but the click uses the Android one and this address is not
        // opened.
        b.IOSUrl = "https://other.example/app/1";
        b.androidBundleId = "org.example.fixed";
    });
    auto* ours = Make<OurGames>([](OurGames& b, GameObject&) {
        b.storeHost = "store.example";
        b.developerName = "Blue Tap & Co";
    });
    // Made without a host or a developer name, so its click adds nothing and just two links are
    // expected.
    auto* unset = Make<OurGames>();
    app().Step();
    fixed->Click();
    ours->Click();
    unset->Click();
    EXPECT_EQ(urls(), (std::vector<std::string>{
                          "market://details?id=org.example.fixed",
                          "https://store.example/store/apps/developer?id=Blue+Tap+%26+Co",
                      }));
}

}  // namespace
}  // namespace aq
