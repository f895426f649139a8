#include "platform/engine/resources.hpp"

#include <cstdlib>
#include <fstream>

namespace aq {
namespace {

std::filesystem::path& ExplicitDir() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

bool IsAssetsDir(const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_regular_file(dir / "Languages.csv", ec);
}

bool SafeRelative(std::string_view name) {
    // A NUL would end the name at the system call, so "a.svg\0.png" would open a.svg.
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path p{std::string(name)};
    if (p.is_absolute() || name.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

void SetAssetsDir(std::filesystem::path dir) {
    ExplicitDir() = std::move(dir);
}

std::filesystem::path AssetsDir() {
    if (!ExplicitDir().empty()) {
        return ExplicitDir();
    }
    if (const char* env = std::getenv("AQ_ASSETS_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    const auto exeDir = ExecutableDir();
    for (const auto& candidate : {exeDir / "assets", exeDir / ".." / "share" / "aqueduct"}) {
        if (IsAssetsDir(candidate)) {
            return candidate;
        }
    }
#ifdef AQ_ASSETS_SOURCE_DIR
    if (IsAssetsDir(AQ_ASSETS_SOURCE_DIR)) {
        return AQ_ASSETS_SOURCE_DIR;
    }
#endif
    return {};
}

std::optional<std::filesystem::path> AssetPath(std::string_view relative) {
    if (!SafeRelative(relative)) {
        return std::nullopt;
    }
    const auto dir = AssetsDir();
    if (dir.empty()) {
        return std::nullopt;
    }
    return dir / std::string(relative);
}

std::optional<std::string> LoadTextResource(std::string_view name, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    std::string file(name);
    if (name == "Languages") {
        file = "Languages.csv";
    } else if (std::filesystem::path(file).extension().empty()) {
        file += ".json";
    }
    const auto path = AssetPath(file);
    if (!path) {
        return fail("it cannot be read");
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) {
        if (ec == std::errc::permission_denied) {
            return fail("it cannot be read (permission denied)");
        }
        return fail(std::filesystem::exists(*path, ec) ? "it is not a file" : "it is missing");
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return fail("it cannot be read");
    }
    // Read one byte past the cap, so a file that grew since it was looked at is still caught.
    std::string text(kMaxTextResourceBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        return fail("it cannot be read");
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxTextResourceBytes) {
        return fail("it is larger than " + std::to_string(kMaxTextResourceBytes >> 20) + " MB");
    }
    return text;
}

}  // namespace aq
