#include "platform/engine/screen.hpp"

#include <algorithm>
#include <cmath>

namespace aq {

namespace {

// Width over height of the phone the game is laid out for.
constexpr int kStageAcross = 9;
constexpr int kStageDown = 16;
// The widest screen that is still played whole: a portrait tablet. The field's rule gives
// rows on any screen up to this shape; on wider ones it gives few or none.
constexpr int kWholeAcross = 3;
constexpr int kWholeDown = 4;

}  // namespace

PixelRect PhoneStageFor(int windowWidth, int windowHeight) {
    const int w = windowWidth > 0 ? windowWidth : 0;
    const int h = windowHeight > 0 ? windowHeight : 0;
    // Compared in whole numbers, so a window of exactly 3:4 is its own stage.
    if (static_cast<long long>(w) * kWholeDown <= static_cast<long long>(h) * kWholeAcross) {
        return {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
    const int across =
        static_cast<int>(std::lround(static_cast<double>(h) * kStageAcross / kStageDown));
    // Whole pixels on the left, so the stage's pixels fall on the window's.
    const int left = (w - across) / 2;
    return {static_cast<float>(left), 0.0f, static_cast<float>(across), static_cast<float>(h)};
}

Screen& Screen::Instance() {
    static Screen screen;
    return screen;
}

bool Screen::staged() const {
    return stage_.width < static_cast<float>(window_.width) ||
           stage_.height < static_cast<float>(window_.height);
}

bool Screen::OnStage(float windowX, float windowY) const {
    return windowX >= stage_.x && windowX < stage_.x + stage_.width && windowY >= stage_.y &&
           windowY < stage_.y + stage_.height;
}

void Screen::SetSize(int width, int height) {
    window_ = {width, height};
    stage_ = phoneStage_
                 ? PhoneStageFor(width, height)
                 : PixelRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    width_ = static_cast<int>(stage_.width);
    height_ = static_cast<int>(stage_.height);
    safeArea_ = {0.0f, 0.0f, stage_.width, stage_.height};
}

void Screen::SetPhoneStage(bool on) {
    if (on == phoneStage_) {
        return;
    }
    // The notches and bars stay where they were: the safe area keeps its insets from the edges.
    const float left = safeArea_.x;
    const float bottom = safeArea_.y;
    const float right = stage_.width - safeArea_.x - safeArea_.width;
    const float top = stage_.height - safeArea_.y - safeArea_.height;
    phoneStage_ = on;
    SetSize(window_.width, window_.height);
    safeArea_ = {left, bottom, std::max(0.0f, stage_.width - left - right),
                 std::max(0.0f, stage_.height - bottom - top)};
}

}  // namespace aq
