#include "platform/device/data_folder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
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

// HOME may be unset in a service or a stripped-down environment.
const char* HomeFromPasswd() {
    const passwd* pw = getpwuid(getuid());
    return pw != nullptr ? pw->pw_dir : nullptr;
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
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / kFolderName;
    }
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    }
    return {};
}

std::filesystem::path DataFolder::Location() {
    {
        std::lock_guard<std::mutex> lock(OverrideMutex());
        if (!Override().empty()) {
            return Override();
        }
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        home = HomeFromPasswd();
    }
    return DefaultLocation(std::getenv("XDG_DATA_HOME"), home);
}

std::optional<std::filesystem::path> DataFolder::Ensure(std::string* error) {
    auto failed = [&](std::string reason) -> std::optional<std::filesystem::path> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    const std::filesystem::path folder = Location();
    if (folder.empty()) {
        return failed("no data folder: neither XDG_DATA_HOME nor a home folder is set");
    }
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return folder;
    }
    if (std::filesystem::exists(folder, ec)) {
        return failed("data folder " + folder.string() + " exists but is not a folder");
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return failed("cannot create data folder " + folder.string() + ": " + ec.message());
    }
    // Progress and logs are the player's own.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    return folder;
}

}  // namespace aq
