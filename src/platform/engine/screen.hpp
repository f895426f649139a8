#pragma once
// The device screen as the game sees it: pixel size, the safe area (the part not covered by
// notches or system bars), and the frame rate the game asks for. Pixels count from the bottom
// left with y up; backends convert from their own origin at the edge.
//
// A game laid out for a phone asks for a phone-shaped stage: a window wider than 3:4 (a
// landscape window, a square one) then plays in a centred stage of 9:16 at the window's full
// height, and the screen the game reads is that stage: width(), height(), the safe area and
// every screen point count in stage pixels. Phones and portrait tablets play on the whole
// window. Without the request the stage is always the whole window. Only the backends see the
// window (to place the stage in it and to map input) and the background plane (to reach into the
// margins), through window() and stage().

namespace aq {

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The phone-shaped stage for a window: the window itself up to 3:4 (phones of any size,
// portrait tablets), else 9:16 at its height, centred across (in window pixels).
PixelRect PhoneStageFor(int windowWidth, int windowHeight);

class Screen {
  public:
    static Screen& Instance();

    // The stage's size: what the game lays out for.
    int width() const { return width_; }
    int height() const { return height_; }
    // Defaults to the whole stage; in stage pixels.
    PixelRect safeArea() const { return safeArea_; }
    int targetFrameRate() const { return targetFrameRate_; }

    // The whole window, and where the stage sits in it (window pixels).
    PixelSize window() const { return window_; }
    PixelRect stage() const { return stage_; }
    // Whether the game plays in a stage smaller than the window.
    bool staged() const;
    // A window point in stage pixels, and whether it falls on the stage.
    float StageX(float windowX) const { return windowX - stage_.x; }
    bool OnStage(float windowX, float windowY) const;

    // Sets the window's size and places the stage; the safe area becomes the whole stage.
    void SetSize(int width, int height);
    // Whether the stage is phone-shaped; places it again, the safe area keeping its insets.
    void SetPhoneStage(bool on);
    bool phoneStage() const { return phoneStage_; }
    void SetSafeArea(PixelRect area) { safeArea_ = area; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Screen pixels per point of the window system (a CSS pixel in the browser): 1 on a
    // plain desktop, 2 to 4 on a phone. Lengths meant for fingers are given in points.
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    void SetPixelsPerPoint(float ratio) { pixelsPerPoint_ = ratio > 0.0f ? ratio : 1.0f; }

  private:
    int width_ = 540;
    int height_ = 1080;
    PixelSize window_{540, 1080};
    PixelRect stage_{0.0f, 0.0f, 540.0f, 1080.0f};
    PixelRect safeArea_{0.0f, 0.0f, 540.0f, 1080.0f};
    int targetFrameRate_ = -1;
    float pixelsPerPoint_ = 1.0f;
    bool phoneStage_ = false;
};

}  // namespace aq
