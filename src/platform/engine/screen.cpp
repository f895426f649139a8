#include "platform/engine/screen.hpp"

namespace aq {

Screen& Screen::Instance() {
    static Screen screen;
    return screen;
}

void Screen::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace aq
