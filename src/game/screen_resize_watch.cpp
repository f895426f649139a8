#include "game/screen_resize_watch.hpp"

namespace aq {

namespace {

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void ScreenResizeWatch::Start() {
    const Screen& screen = Screen::Instance();
    width_ = screen.width();
    height_ = screen.height();
    safeArea_ = screen.safeArea();
}

void ScreenResizeWatch::Update(float /*dt*/) {
    const Screen& screen = Screen::Instance();
    if (screen.width() == width_ && screen.height() == height_ &&
        SameRect(screen.safeArea(), safeArea_)) {
        return;
    }
    Start();
    onResize.Invoke();
}

}  // namespace aq
