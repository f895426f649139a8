#pragma once
// A button that opens a social network's share page with a link to this game's store page.
// The link is built once, on the first frame; the button's click hook calls OnClick.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/name_table.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class ShareButton : public Component {
  public:
    enum class ShareType { Facebook = 0, Twitter = 1, Vkontakte = 2, Odnoklassniki = 3, Mail = 4 };
    // Every network, in the order the share row shows them, with its name in scene data.
    static constexpr std::array kShareTypes{
        Named<ShareType>{ShareType::Facebook, "Facebook"},
        Named<ShareType>{ShareType::Twitter, "Twitter"},
        Named<ShareType>{ShareType::Vkontakte, "Vkontakte"},
        Named<ShareType>{ShareType::Odnoklassniki, "Odnoklassniki"},
        Named<ShareType>{ShareType::Mail, "Mail"},
    };

    ShareType shareType = ShareType::Facebook;
    // Offered with the link (summary, tweet text or description).
    std::string hashTag;

    // Settings from scene data. The host of this button's network share page, and of the
    // application store's web pages.
    std::string shareHost;
    std::string storeHost;
    // This app's bundle identifier and product name; empty means the application's own.
    std::string bundleIdentifier;
    std::string productName;

    void OnClick();

    // The store page, title and complete share link built on the first frame.
    const std::string& GameUrl() const { return gameUrl; }
    const std::string& Title() const { return title; }
    const std::string& Url() const { return url; }

    // "Facebook", "Twitter", ...; empty for other values.
    static std::string_view ShareTypeName(ShareType type) { return NameIn(kShareTypes, type); }
    // A query value for a share or store link: UTF-8 bytes, a space as "+", control bytes,
    // bytes above 0x7E and the characters with a meaning in links as "%" and two lowercase
    // hex digits.
    static std::string EscapeURL(std::string_view text);
    // The store's web page of an app: https://HOST/store/apps/details?id=BUNDLE; empty
    // without a host or an identifier.
    static std::string StoreDetailsUrl(std::string_view storeHost,
                                       std::string_view bundleIdentifier);
    // The network's share page for a game's store page, title and text, each escaped here.
    // Empty for a type with no share page or with no host.
    static std::string ShareLink(ShareType type, std::string_view shareHost,
                                 std::string_view gameUrl, std::string_view title,
                                 std::string_view hashTag);

  protected:
    void Start() override;

    std::string title;

  private:
    std::string gameUrl;
    std::string url;
};

}  // namespace aq
