// Links in the browser open in a new tab, with no access back to the game's page. The same
// rule as on the desktop decides which links open at all.
#include <emscripten.h>

#include <string>

#include "platform/base/log.hpp"
#include "platform/device/platform_links.hpp"
#include "platform/device/url_opener.hpp"

namespace aq {
namespace {

// JavaScript, kept as written.
// clang-format off
EM_JS(int, OpenInNewTab, (const char* url), {
    // With noopener the browser answers null even when the tab opened, so only a thrown
    // error (a blocked pop-up, in some browsers) counts as a failure.
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

class BrowserUrlOpener : public UrlOpener {
  public:
    bool Open(std::string_view url) override {
        const std::string text(url);
        // A shipped page is the site's own, opened by its relative address.
        if (!IsOpenableUrl(url) && !IsShippedPage(url)) {
            Log("Not opening \"" + text +
                "\": only http, https, mailto and shipped pages are opened");
            return false;
        }
        return OpenInNewTab(text.c_str()) != 0;
    }
};

}  // namespace

std::optional<std::string> ShippedPageAddress(std::string_view page) {
    if (!IsShippedPage(page)) {
        return std::nullopt;
    }
    return std::string(page);
}

std::unique_ptr<UrlOpener> MakeSystemUrlOpener() {
    return std::make_unique<BrowserUrlOpener>();
}

}  // namespace aq
