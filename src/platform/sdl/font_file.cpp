#include "platform/sdl/font_file.hpp"

#include <SDL_ttf.h>
#include <cstdlib>

#include <array>
#include <string>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace aq {
namespace {

// Debian and its derivatives, Fedora, Arch; the regular face when the bold one is missing.
constexpr const char* kKnownFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

// The file fc-match names for the face, run without a shell; empty when it is not installed.
std::filesystem::path AskFontconfig() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::string program = "fc-match";
    std::string format = "--format=%{file}";
    std::string pattern = "DejaVu Sans:style=Bold";
    char* argv[] = {program.data(), format.data(), pattern.data(), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (started) {
        std::array<char, 512> buffer{};
        ssize_t n = 0;
        while ((n = read(fds[0], buffer.data(), buffer.size())) > 0 && out.size() < 4096) {
            out.append(buffer.data(), static_cast<std::size_t>(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            out.clear();
        }
    }
    close(fds[0]);
    return out;
#endif
}

}  // namespace

std::filesystem::path FindFontFile() {
    if (const char* chosen = std::getenv("AQ_FONT_FILE"); chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    for (const char* file : kKnownFiles) {
        if (IsFile(file)) {
            return file;
        }
    }
    const std::filesystem::path matched = AskFontconfig();
    return IsFile(matched) ? matched : std::filesystem::path();
}

std::string FontProblem(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::filesystem::exists(file, ec) ? "it is not a file" : "it is missing";
    }
    if (std::filesystem::file_size(file, ec) == 0) {
        return "the file is empty";
    }
    if (TTF_Init() != 0) {
        return std::string("the font library cannot start (") + TTF_GetError() + ")";
    }
    std::string problem;
    TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
    if (font == nullptr) {
        problem = std::string("it does not open as a font (") + TTF_GetError() + ")";
    } else {
        // Latin and Cyrillic, as the interface languages need.
        SDL_Surface* drawn =
            TTF_RenderUTF8_Blended(font, "Aa\u0416", SDL_Color{255, 255, 255, 255});
        bool visible = false;
        if (drawn != nullptr && SDL_LockSurface(drawn) == 0) {
            for (int y = 0; y < drawn->h && !visible; ++y) {
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * drawn->pitch);
                for (int x = 0; x < drawn->w && !visible; ++x) {
                    Uint8 r, g, b, a;
                    SDL_GetRGBA(row[x], drawn->format, &r, &g, &b, &a);
                    visible = a > 0;
                }
            }
            SDL_UnlockSurface(drawn);
        }
        if (!visible) {
            problem = drawn == nullptr ? std::string("it draws no text (") + TTF_GetError() + ")"
                                       : std::string("its letters draw nothing");
        }
        SDL_FreeSurface(drawn);
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return problem;
}

}  // namespace aq
