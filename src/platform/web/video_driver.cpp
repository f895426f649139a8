// The browser build draws into the page's canvas, SDL's only video driver there.
#include "platform/sdl/video_driver.hpp"

namespace aq {

bool ChooseVideoDriver(bool /*offscreen*/, std::string* /*error*/) {
    return true;
}

bool IsVisibleVideoDriver(bool /*offscreen*/, const std::string& /*driver*/,
                          std::string* /*error*/) {
    return true;
}

}  // namespace aq
