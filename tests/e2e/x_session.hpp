#pragma once
// A private X server for one test, the game running on it, and a player's hands: the pointer
// and the keyboard are driven through the server's XTEST extension (libXtst, loaded at run
// time), so the game receives the same events as from a real mouse and keyboard. Screenshots
// are read back from the server.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/time_scale.hpp"

extern char** environ;

namespace aq::e2e {

class XSession {
  public:
    XSession() = default;
    // A copy would kill the same processes and close the same connection a second time.
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession() {
        StopGame();
        // The connection is closed before libXtst is unloaded: the extension library can have
        // hooks registered with the display that XCloseDisplay calls, and their code must still be
        // mapped then.
        if (display_) {
            XCloseDisplay(display_);
        }
        if (xtst_) {
            dlclose(xtst_);
        }
        // The check also keeps kill away from -1, which would signal every process the user may
        // signal. SIGTERM rather than SIGKILL lets Xvfb remove its lock file and socket, so the
        // display number becomes free again.
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    // Starts Xvfb on a free display with a screen of this size; false with the reason.
    bool Start(int width, int height, std::string* error) {
        int fds[2];
        if (pipe(fds) != 0) {
            *error = "no pipe";
            return false;
        }
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd,    "-screen", "0",
                                         screen, "-nolisten",  "tcp", "-noreset"};
        server_ = Spawn(args, {}, fds[0]);
        close(fds[1]);
        if (server_ <= 0) {
            close(fds[0]);
            *error = "cannot start Xvfb";
            return false;
        }
        // Xvfb writes the display number it took once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, static_cast<int>(testing_time::Scaled(10.0) * 1000)) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            *error = "Xvfb did not report a display";
            return false;
        }
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (!display_) {
            *error = "cannot connect to Xvfb on " + name_;
            return false;
        }
        // Xlib's own handler ends the process on any error, such as a window that went away
        // between two requests; the requests that can meet one check xError_ instead.
        XSetErrorHandler([](Display*, XErrorEvent* e) {
            xError_ = e->error_code;
            return 0;
        });
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (xtst_) {
            motion_ = reinterpret_cast<MotionFn>(dlsym(xtst_, "XTestFakeMotionEvent"));
            button_ = reinterpret_cast<ButtonFn>(dlsym(xtst_, "XTestFakeButtonEvent"));
            key_ = reinterpret_cast<KeyFn>(dlsym(xtst_, "XTestFakeKeyEvent"));
        }
        if (!motion_ || !button_ || !key_) {
            *error = "libXtst.so.6 (XTEST) is not available";
            return false;
        }
        return true;
    }

    // Runs the game on this display.
    bool StartGame(const std::string& binary, const std::vector<std::string>& args,
                   const std::filesystem::path& errFile) {
        std::vector<std::string> argv = {binary};
        argv.insert(argv.end(), args.begin(), args.end());
        // The dummy audio driver lets the game run on a machine without a sound device. The game's
        // standard error goes to errFile, or is discarded when that path is empty.
        game_ = Spawn(argv, {"DISPLAY=" + name_, "SDL_AUDIODRIVER=dummy"}, -1, errFile);
        return game_ > 0;
    }

    // The game's exit code once it ends within `seconds` (scaled); nothing when it is still
    // running.
    std::optional<int> WaitGame(double seconds) {
        const auto until = testing_time::DeadlineIn(seconds);
        while (game_ > 0) {
            int status = 0;
            const pid_t r = waitpid(game_, &status, WNOHANG);
            if (r == game_) {
                game_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() > until) {
                return std::nullopt;
            }
            Sleep(0.02);
        }
        return std::nullopt;
    }

    // Ends the game without giving it a chance to save or clean up. Calling it again, or after
    // WaitGame has collected the exit code, does nothing.
    void StopGame() {
        if (game_ > 0) {
            kill(game_, SIGKILL);
            // SIGKILL cannot be ignored, so this wait ends soon, and it keeps a zombie process
            // from staying behind.
            waitpid(game_, nullptr, 0);
            game_ = -1;
        }
    }

    // A click (button 1 left, 3 right) at a point of the game window (pixels from its
    // top-left corner).
    bool Click(int x, int y, unsigned button = 1) {
        const auto origin = WindowOrigin();
        if (!origin) {
            return false;
        }
        motion_(display_, -1, origin->first + x, origin->second + y, 0);
        XFlush(display_);
        Sleep(0.03);
        button_(display_, button, True, 0);
        XFlush(display_);
        Sleep(0.03);
        button_(display_, button, False, 0);
        XFlush(display_);
        Sleep(0.04);
        return true;
    }

    // A press and at once a release at a point of the game window, with no pause between
    // them (a quick tap, to time what it changes); false when the window is not shown.
    bool Tap(int x, int y) {
        const auto origin = WindowOrigin();
        if (!origin) {
            return false;
        }
        motion_(display_, -1, origin->first + x, origin->second + y, 0);
        button_(display_, 1, True, 0);
        button_(display_, 1, False, 0);
        XFlush(display_);
        return true;
    }

    // The pixels (0xRRGGBB) of an area of the game window, row by row; empty when it cannot
    // be read.
    std::vector<uint32_t> Pixels(int x, int y, int width, int height) {
        const auto window = GameWindow();
        std::vector<uint32_t> pixels;
        if (!window) {
            return pixels;
        }
        XSync(display_, False);
        xError_ = 0;
        XImage* image = XGetImage(display_, *window, x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        XSync(display_, False);
        if (image && xError_ == 0) {
            pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            for (int row = 0; row < height; ++row) {
                for (int col = 0; col < width; ++col) {
                    pixels.push_back(static_cast<uint32_t>(XGetPixel(image, col, row)) & 0xffffffu);
                }
            }
        }
        if (image) {
            XDestroyImage(image);
        }
        return pixels;
    }

    // The size of the game's window once it is shown.
    std::optional<std::pair<int, int>> WindowSize() {
        const auto window = ViewableWindow();
        XWindowAttributes attributes{};
        if (!window || !XGetWindowAttributes(display_, *window, &attributes)) {
            return std::nullopt;
        }
        return std::make_pair(attributes.width, attributes.height);
    }

    // The size of the game's window if it is shown now; nothing, without waiting, if not.
    std::optional<std::pair<int, int>> WindowSizeNow() {
        const auto window = GameWindow();
        XWindowAttributes attributes{};
        if (!window || !XGetWindowAttributes(display_, *window, &attributes) ||
            attributes.map_state != IsViewable) {
            return std::nullopt;
        }
        return std::make_pair(attributes.width, attributes.height);
    }

    pid_t gamePid() const { return game_; }

    // A press and release of the key with this X key symbol (XK_Escape, XK_Left, ...).
    bool PressKey(KeySym symbol) {
        // The symbol is mapped to a physical key and no modifier is pressed, so XK_A types the
        // same as XK_a. Zero means that no key on the server's keyboard has this symbol.
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        if (code == 0) {
            return false;
        }
        key_(display_, code, True, 0);
        XFlush(display_);
        Sleep(0.03);
        key_(display_, code, False, 0);
        XFlush(display_);
        Sleep(0.04);
        return true;
    }

    // Resizes the game's window as a player dragging its corner would (no window manager runs:
    // the window takes the size at once), moved to the screen's corner so that all of it stays
    // on the screen, where a screenshot can read it.
    bool ResizeGame(int width, int height) {
        const auto window = ViewableWindow();
        if (!window) {
            return false;
        }
        XMoveResizeWindow(display_, *window, 0, 0, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
        XSync(display_, False);
        return true;
    }

    // Saves the game window as PNG, once it is shown.
    bool Screenshot(const std::filesystem::path& file) {
        const auto window = ViewableWindow();
        if (!window) {
            return false;
        }
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, *window, &attributes)) {
            return false;
        }
        // A window unmapped or resized just now makes the read fail with an X error, which
        // fails the screenshot rather than the test process.
        XSync(display_, False);
        xError_ = 0;
        XImage* image = XGetImage(display_, *window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        XSync(display_, False);
        if (xError_ != 0 && image) {
            XDestroyImage(image);
            image = nullptr;
        }
        if (!image) {
            return false;
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32,
                                                              SDL_PIXELFORMAT_RGB888);
        bool ok = surface != nullptr;
        for (int y = 0; ok && y < image->height; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < image->width; ++x) {
                row[x] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffffu;
            }
        }
        ok = ok && IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_FreeSurface(surface);
        XDestroyImage(image);
        return ok;
    }

    // The game's top-level window, found by its process id.
    std::optional<Window> GameWindow() {
        if (game_ <= 0) {
            return std::nullopt;
        }
        if (auto shown = FindByPid(DefaultRootWindow(display_), game_, true)) {
            return shown;
        }
        return FindByPid(DefaultRootWindow(display_), game_);
    }

    // The class of the game's window (WM_CLASS), which desktops match to the desktop entry.
    std::string WindowClass() {
        const auto window = GameWindow();
        XClassHint hint{nullptr, nullptr};
        // A window that is missing or has no WM_CLASS gives an empty string.
        if (!window || !XGetClassHint(display_, *window, &hint)) {
            return {};
        }
        // Copied before the strings are freed, since Xlib allocated them for the caller.
        std::string name = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        return name;
    }

    // The size of the largest icon the game's window sets (_NET_WM_ICON: width, height, then
    // the pixels, for each icon); {0, 0} when it sets none.
    std::pair<long, long> WindowIconSize() {
        const auto window = GameWindow();
        const Atom iconAtom = XInternAtom(display_, "_NET_WM_ICON", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::pair<long, long> size{0, 0};
        if (window &&
            XGetWindowProperty(display_, *window, iconAtom, 0, 2, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr && count == 2 && format == 32) {
            const auto* values = reinterpret_cast<const long*>(data);
            size = {values[0], values[1]};
        }
        if (data != nullptr) {
            XFree(data);
        }
        return size;
    }

    static void Sleep(double seconds) { std::this_thread::sleep_for(ToDuration(seconds)); }

  private:
    using Clock = std::chrono::steady_clock;
    using MotionFn = int (*)(Display*, int, int, int, unsigned long);
    using ButtonFn = int (*)(Display*, unsigned int, int, unsigned long);
    using KeyFn = int (*)(Display*, unsigned int, int, unsigned long);

    // Turns fractional seconds into whole clock ticks; 0.03 becomes 30 ms.
    static Clock::duration ToDuration(double seconds) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }

    // Starts a program, looked up in PATH when its name has no slash, and returns its process id
    // or -1. Standard output is discarded, and so is standard error unless errFile is given. A
    // closeInChild of -1 closes nothing.
    static pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                       int closeInChild, const std::filesystem::path& errFile = {}) {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            // Inherited values are dropped so that the ones in env are the only ones: with
            // duplicates, which one the program sees is not certain. The lengths 8 and 16 include
            // the equals sign, so a variable such as DISPLAY_X is kept.
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16)) {
                environment.emplace_back(*e);
            }
        }
        environment.insert(environment.end(), env.begin(), env.end());
        std::vector<char*> argv;
        for (const auto& a : args) {
            // The pointers refer to the strings in args and environment, so neither vector may
            // change until the spawn call has returned. Both lists must end with a null pointer.
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const auto& e : environment) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (closeInChild >= 0) {
            // The child gets no copy of the pipe's read end, which only the test uses.
            posix_spawn_file_actions_addclose(&actions, closeInChild);
        }
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (!errFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        } else {
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        pid_t pid = -1;
        const int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return r == 0 ? pid : -1;
    }

    std::optional<Window> FindByPid(Window window, pid_t pid, bool viewableOnly = false) {
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
        if (pidAtom != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                   &format, &count, &after, &data) == Success &&
                data) {
                const bool match =
                    count == 1 && format == 32 &&
                    static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
                XFree(data);
                // A toolkit's hidden leader window carries the process id too.
                XWindowAttributes attributes{};
                if (match &&
                    (!viewableOnly || (XGetWindowAttributes(display_, window, &attributes) &&
                                       attributes.map_state == IsViewable))) {
                    return window;
                }
            }
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        std::optional<Window> found;
        if (XQueryTree(display_, window, &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n && !found; ++i) {
                found = FindByPid(children[i], pid, viewableOnly);
            }
            if (children) {
                XFree(children);
            }
        }
        return found;
    }

    // The game's window once it is mapped: the game shows its window only after its first
    // frame, and a click before the window is viewable would go to the root window.
    std::optional<Window> ViewableWindow() {
        for (const auto until = testing_time::DeadlineIn(10.0); Clock::now() < until;) {
            const std::optional<Window> window = GameWindow();
            XWindowAttributes attributes{};
            if (window && XGetWindowAttributes(display_, *window, &attributes) &&
                attributes.map_state == IsViewable) {
                return window;
            }
            Sleep(0.05);
        }
        return std::nullopt;
    }

    // Where the game's window is, once it is mapped.
    std::optional<std::pair<int, int>> WindowOrigin() {
        const std::optional<Window> window = ViewableWindow();
        if (!window) {
            return std::nullopt;
        }
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, *window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return std::make_pair(x, y);
    }

    static inline int xError_ = 0;
    // Positive from a successful spawn until the process is reaped; the same holds for game_.
    pid_t server_ = -1;
    pid_t game_ = -1;
    // The display name, such as ":99", used for the test's own connection and for the game's
    // DISPLAY.
    std::string name_;
    Display* display_ = nullptr;
    void* xtst_ = nullptr;
    // These three point into the library behind xtst_ and are valid only while it is loaded.
    MotionFn motion_ = nullptr;
    ButtonFn button_ = nullptr;
    KeyFn key_ = nullptr;
};

}  // namespace aq::e2e
