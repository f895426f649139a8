/*
 * Turns a network, two hosts and an app identifier into a share link, once, and opens it on a
 * click. Start fills in the application's own identifier and name where the settings are empty,
 * builds the store page address, then wraps it in the network's link. An empty `url` means there
 * is nothing to open, and OnClick tests just that.
 */
#include "services/share_button.hpp"

#include "platform/base/log.hpp"
#include "platform/device/app_services.hpp"

namespace aq {
namespace {

// Of the printable ASCII characters this keeps letters, digits and - . _ ~ * ( ); the space,
// everything in kEscaped and all other bytes are refused.
bool KeptAsIs(unsigned char c) {
    if (c <= 0x20 || c > 0x7E) {
        return false;
    }
    static constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return kEscaped.find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

std::string ShareButton::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // The unsigned value keeps both table indexes within 0 to 15 for bytes above 0x7F. "a b&é"
        // becomes "a+b%26%c3%a9".
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (KeptAsIs(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string ShareButton::StoreDetailsUrl(std::string_view storeHost,
                                         std::string_view bundleIdentifier) {
    if (storeHost.empty() || bundleIdentifier.empty()) {
        return {};
    }
    return "https://" + std::string(storeHost) +
           "/store/apps/details?id=" + std::string(bundleIdentifier);
}

std::string ShareButton::ShareLink(ShareType type, std::string_view shareHost,
                                   std::string_view gameUrl, std::string_view title,
                                   std::string_view hashTag) {
    if (shareHost.empty()) {
        return {};
    }
    const std::string host(shareHost);
    // The store address has its own ? and =, so it is escaped whole; otherwise it would run into
    // the outer query. Its "?id=" goes out as "%3fid%3d".
    const std::string g = EscapeURL(gameUrl);
    const std::string t = EscapeURL(title);
    const std::string h = EscapeURL(hashTag);
    switch (type) {
        case ShareType::Facebook:
            return "http://" + host + "/sharer/sharer.php" + "?s=100&" + "p[url]=" + g +
                   "&p[title]=" + t + "&p[summary]=" + h;
        case ShareType::Twitter:
            return "http://" + host + "/share" + "?" + "&url=" + g + "&counturl=" + g +
                   "&text=" + h;
        case ShareType::Vkontakte:
            return "http://" + host + "/share.php" + "?" + "url=" + g + "&noparse=false" +
                   "&title=" + t + "&description=" + h;
        case ShareType::Odnoklassniki:
            return "https://" + host + "/offer" + "?" + "url=" + g + "&title=" + t +
                   "&description=" + h;
        case ShareType::Mail:
            return "http://" + host + "/share" + "?" + "url=" + g + "&title=" + t +
                   "&description=" + h;
    }
    // Reached only by a value outside the enum.
    return {};
}

void ShareButton::Start() {
    const std::string bundle =
        bundleIdentifier.empty() ? App().bundleIdentifier() : bundleIdentifier;
    gameUrl = StoreDetailsUrl(storeHost, bundle);
    title = productName.empty() ? App().productName() : productName;
    // Cleared first, so that the early return below leaves OnClick with no link.
    url.clear();
    if (gameUrl.empty() || shareHost.empty()) {
        Log("ShareButton " + std::string(ShareTypeName(shareType)) +
            ": no host for the share or store page");
        return;
    }
    url = ShareLink(shareType, shareHost, gameUrl, title, hashTag);
}

void ShareButton::OnClick() {
    if (url.empty()) {
        Log("ShareButton: no share link to open");
        return;
    }
    App().OpenURL(url);
}

}  // namespace aq
