#include "platform/device/data_folder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <system_error>

namespace aq {
namespace {

constexpr const char* kFolderName = "aqueduct";

std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path CurrentOverride() {
    std::lock_guard<std::mutex> lock(OverrideMutex());
    return Override();
}

// HOME may be unset in a service or a stripped-down environment.
const char* Home() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* pw = getpwuid(getuid());
    return pw != nullptr ? pw->pw_dir : nullptr;
}

// $VARIABLE/aqueduct when the variable is absolute, else ~/FALLBACK/aqueduct.
std::filesystem::path BaseDirectory(const char* variable, const char* home,
                                    std::string_view fallback) {
    if (variable != nullptr && variable[0] == '/') {
        return std::filesystem::path(variable) / kFolderName;
    }
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / std::string(fallback) / kFolderName;
    }
    return {};
}

std::optional<std::filesystem::path> EnsureFolder(const std::filesystem::path& folder,
                                                  std::string_view what, std::string_view variable,
                                                  std::string* error) {
    auto failed = [&](std::string reason) -> std::optional<std::filesystem::path> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    const std::string name(what);
    if (folder.empty()) {
        return failed("no " + name + " folder: neither " + std::string(variable) +
                      " nor a home folder is set");
    }
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return folder;
    }
    if (std::filesystem::exists(folder, ec)) {
        return failed(name + " folder " + folder.string() + " exists but is not a folder");
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return failed("cannot create " + name + " folder " + folder.string() + ": " + ec.message());
    }
    // Progress and logs are the player's own.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    return folder;
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::error_code ec;
    // Made absolute now, so a later change of working folder does not move it.
    std::filesystem::path absolute =
        folder.empty() ? folder : std::filesystem::absolute(folder, ec);
    if (ec) {
        absolute = folder;
    }
    std::lock_guard<std::mutex> lock(OverrideMutex());
    Override() = absolute;
}

std::filesystem::path DataFolder::DefaultLocation(const char* xdgDataHome, const char* home) {
    return BaseDirectory(xdgDataHome, home, ".local/share");
}

std::filesystem::path DataFolder::Location() {
    const std::filesystem::path given = CurrentOverride();
    return !given.empty() ? given : DefaultLocation(std::getenv("XDG_DATA_HOME"), Home());
}

std::optional<std::filesystem::path> DataFolder::Ensure(std::string* error) {
    return EnsureFolder(Location(), "data", "XDG_DATA_HOME", error);
}

std::filesystem::path StateFolder::DefaultLocation(const char* xdgStateHome, const char* home) {
    return BaseDirectory(xdgStateHome, home, ".local/state");
}

std::filesystem::path StateFolder::Location() {
    const std::filesystem::path given = CurrentOverride();
    return !given.empty() ? given : DefaultLocation(std::getenv("XDG_STATE_HOME"), Home());
}

std::optional<std::filesystem::path> StateFolder::Ensure(std::string* error) {
    return EnsureFolder(Location(), "state", "XDG_STATE_HOME", error);
}

std::filesystem::path CacheFolder::DefaultLocation(const char* xdgCacheHome, const char* home) {
    return BaseDirectory(xdgCacheHome, home, ".cache");
}

std::filesystem::path CacheFolder::Location() {
    return DefaultLocation(std::getenv("XDG_CACHE_HOME"), Home());
}

}  // namespace aq
