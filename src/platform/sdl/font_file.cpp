#include "platform/sdl/font_file.hpp"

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
    for (const char* file : kKnownFiles) {
        if (IsFile(file)) {
            return file;
        }
    }
    const std::filesystem::path matched = AskFontconfig();
    return IsFile(matched) ? matched : std::filesystem::path();
}

}  // namespace aq
