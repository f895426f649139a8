// Opening links on the desktop: xdg-open started without a shell; the browser build opens
// them in a new tab instead (web/).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/log.hpp"
#include "platform/device/platform_links.hpp"
#include "platform/device/url_opener.hpp"

extern char** environ;

namespace aq {

std::optional<std::string> ShippedPageAddress(std::string_view page) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::nullopt;
    }
    const std::filesystem::path dir = exe.parent_path();
    return LocalPageUrl(page, {dir, dir / ".." / "share" / "doc" / "aqueduct"});
}

std::unique_ptr<UrlOpener> MakeSystemUrlOpener() {
    return std::make_unique<SpawnUrlOpener>();
}

SpawnUrlOpener::SpawnUrlOpener(std::string program) : program_(std::move(program)) {}

SpawnUrlOpener::~SpawnUrlOpener() {
    // Programs still running (a browser started by xdg-open) are left alone; the system
    // reaps them after the game exits.
    ReapFinished();
}

void SpawnUrlOpener::ReapFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

void SpawnUrlOpener::WaitForAll() {
    std::vector<pid_t> children;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        children.swap(children_);
    }
    for (pid_t pid : children) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

bool SpawnUrlOpener::Open(std::string_view url) {
    const std::string text(url);
    if (!IsOpenableUrl(url)) {
        Log("Not opening \"" + text + "\": only http, https, mailto and shipped pages are opened");
        return false;
    }
    ReapFinished();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

    // The URL is one argv entry: no shell sees it, so no character in it has a meaning.
    std::string program = program_;
    std::string argument = text;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log("Cannot open \"" + text + "\": " + program_ + ": " + std::strerror(rc));
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    children_.push_back(pid);
    return true;
}

}  // namespace aq
