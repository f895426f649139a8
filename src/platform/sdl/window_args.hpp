#pragma once
// Parsing of the window options shared by the game and the tools: "--size WxH",
// "--safe-area T,B" and the test option "--tilt X,Y". Malformed text throws std::invalid_argument
// with a one-line message.

#include <string_view>

namespace aq {

inline constexpr int kMinWindowSide = 100;
inline constexpr int kMaxWindowSide = 8192;

struct WindowSize {
    int width = 540;
    int height = 1080;
};

struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
};

// "540x1080": two whole numbers from kMinWindowSide to kMaxWindowSide.
WindowSize ParseWindowSize(std::string_view text);
// "80,40": two whole numbers of pixels, 0 or more.
SafeAreaInsets ParseSafeArea(std::string_view text);
// The device's acceleration to pretend, in units of standard gravity (x right, y up).
struct Tilt {
    float x = 0.0f;
    float y = -1.0f;
};

// "1,0" or "-0.5,-0.8": two numbers from -kMaxTilt to kMaxTilt.
inline constexpr float kMaxTilt = 4.0f;
Tilt ParseTilt(std::string_view text);
// Throws when the insets leave less than half the window's height.
void CheckSafeArea(const SafeAreaInsets& insets, const WindowSize& size);

}  // namespace aq
