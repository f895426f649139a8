#include "platform/device/url_opener.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/base/log.hpp"

extern char** environ;

namespace aq {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsSingleLine(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7f;
    });
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (!IsSingleLine(url) || url.find(' ') != std::string_view::npos) {
        return false;
    }
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithIgnoringCase(url, scheme)) {
            const std::string_view rest = url.substr(scheme.size());
            // A host must follow: "https://" or "https:///path" names nothing.
            return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
        }
    }
    if (StartsWithIgnoringCase(url, "mailto:")) {
        return url.size() > 7;
    }
    return false;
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
        Log("Not opening \"" + text + "\": only http, https and mailto links are opened");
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

bool PrintUrlOpener::Open(std::string_view url) {
    if (url.empty() || !IsSingleLine(url)) {
        Log("Not printing a URL that is empty or spans lines");
        return false;
    }
    std::fwrite(url.data(), 1, url.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
    return true;
}

bool RecordingUrlOpener::Open(std::string_view url) {
    std::lock_guard<std::mutex> lock(mutex_);
    urls_.emplace_back(url);
    return true;
}

std::vector<std::string> RecordingUrlOpener::urls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return urls_;
}

void RecordingUrlOpener::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    urls_.clear();
}

}  // namespace aq
