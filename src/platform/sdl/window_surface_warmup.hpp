#pragma once
// A software-drawn window's pixels are fresh memory the size of the window (10 MB at
// 1080 x 2400), and the first frame would pay for mapping every page of it as it draws, about
// 10 ms there. A thread touches them instead while the scene is built; the first frame waits
// only for what is left.

#include <thread>

struct SDL_Window;

namespace aq {

class WindowSurfaceWarmup {
  public:
    WindowSurfaceWarmup() = default;
    ~WindowSurfaceWarmup() { Finish(); }
    WindowSurfaceWarmup(const WindowSurfaceWarmup&) = delete;
    WindowSurfaceWarmup& operator=(const WindowSurfaceWarmup&) = delete;

    // Starts on the pixels of `window`'s surface, which the software renderer draws into;
    // call only for a window drawn that way, and only from the thread that opened it. Nothing
    // may draw or handle the window's events until Finish.
    void Start(SDL_Window* window);
    void Finish();

  private:
    std::thread thread_;
};

}  // namespace aq
