#include "platform/headless/headless_app_services.hpp"

#include "platform/engine/screen.hpp"

namespace aq {

int HeadlessAppServices::screenWidth() const {
    return Screen::Instance().width();
}

int HeadlessAppServices::screenHeight() const {
    return Screen::Instance().height();
}

PixelRect HeadlessAppServices::safeArea() const {
    return Screen::Instance().safeArea();
}

int HeadlessAppServices::targetFrameRate() const {
    return Screen::Instance().targetFrameRate();
}

void HeadlessAppServices::SetTargetFrameRate(int fps) {
    Screen::Instance().SetTargetFrameRate(fps);
}

}  // namespace aq
