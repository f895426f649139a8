// In the browser: the share sheet where the browser has one (phones), else the page's
// clipboard. Both answer later; the click that asked is still the player's gesture when the
// frame runs, which both need.
#include <emscripten.h>

#include <string>

#include "platform/base/log.hpp"
#include "platform/sdl/system_text_sharer.hpp"

namespace aq {
namespace {

// JavaScript, kept as written.
// clang-format off
EM_JS(int, ShareFromPage, (const char* utf8), {
    var text = UTF8ToString(utf8);
    try {
        if (navigator.share && (!navigator.canShare || navigator.canShare({text: text}))) {
            navigator.share({text: text}).catch(function(e) {
                if (e && e.name !== "AbortError")
                    console.warn("aqueduct: share failed: " + e);
            });
            return 1;
        }
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).catch(function(e) {
                console.warn("aqueduct: copy failed: " + e);
            });
            return 2;
        }
    } catch (e) {
        console.warn("aqueduct: share failed: " + e);
    }
    return 0;
});
// clang-format on

class PageSharer : public TextSharer {
  public:
    ShareOutcome Share(std::string_view text) override {
        switch (ShareFromPage(std::string(text).c_str())) {
            case 1:
                return ShareOutcome::Offered;
            case 2:
                return ShareOutcome::Copied;
            default:
                Log("Sharing: this browser has neither a share sheet nor a clipboard");
                return ShareOutcome::Failed;
        }
    }
};

}  // namespace

std::unique_ptr<TextSharer> MakeSystemTextSharer() {
    return std::make_unique<PageSharer>();
}

}  // namespace aq
