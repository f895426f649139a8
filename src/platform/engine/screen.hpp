#pragma once
// The device screen as the game sees it: pixel size, the safe area (the part not covered by
// notches or system bars), and the frame rate the game asks for. Pixels count from the bottom
// left with y up; backends convert from their own origin at the edge.

namespace aq {

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Screen {
  public:
    static Screen& Instance();

    int width() const { return width_; }
    int height() const { return height_; }
    // Defaults to the whole screen.
    PixelRect safeArea() const { return safeArea_; }
    int targetFrameRate() const { return targetFrameRate_; }

    // Sets the size; the safe area becomes the whole screen.
    void SetSize(int width, int height);
    void SetSafeArea(PixelRect area) { safeArea_ = area; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  private:
    int width_ = 540;
    int height_ = 1080;
    PixelRect safeArea_{0.0f, 0.0f, 540.0f, 1080.0f};
    int targetFrameRate_ = -1;
};

}  // namespace aq
