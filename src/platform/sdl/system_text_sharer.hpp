#pragma once
// The platform's own way to share a line of text: the window system's clipboard on the
// desktop; in the browser (web/), the page's share sheet where the browser has one, else its
// clipboard. Needs SDL's video to be up.

#include <memory>

#include "platform/device/text_sharer.hpp"

namespace aq {

std::unique_ptr<TextSharer> MakeSystemTextSharer();

}  // namespace aq
