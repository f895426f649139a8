// The desktop has no share sheet of its own: the text goes to the clipboard, from which the
// player pastes it wherever they like.
#include "platform/sdl/system_text_sharer.hpp"

#include <SDL.h>

#include <string>

#include "platform/base/log.hpp"

namespace aq {
namespace {

class ClipboardSharer : public TextSharer {
  public:
    ShareOutcome Share(std::string_view text) override {
        if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
            Log(std::string("Sharing: the clipboard refused the text: ") + SDL_GetError());
            return ShareOutcome::Failed;
        }
        return ShareOutcome::Copied;
    }
};

}  // namespace

std::unique_ptr<TextSharer> MakeSystemTextSharer() {
    return std::make_unique<ClipboardSharer>();
}

}  // namespace aq
