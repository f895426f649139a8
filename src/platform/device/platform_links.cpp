/*
 * Rewrites links written for a phone into ones the desktop can open. Store links keep their id and
 * move to a web host, which the caller passes in: StoreWebPage doesn't read the stored setting
 * itself. Page names must pass IsShippedPage before LocalPageUrl joins them to a folder, so a name
 * can't carry a slash or a second dot into the path.
 */
#include "platform/device/platform_links.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

namespace aq {
namespace {

constexpr std::string_view kStoreScheme = "market://details?id=";
constexpr std::string_view kPageSuffix = ".html";

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool AllNameChars(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsNameChar);
}

// Percent-escapes every byte of a path but the unreserved ones and '/'.
std::string EscapePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Unsigned, because a negative char would make the shift index outside kHex. A space
        // (0x20) becomes "%20".
        const auto b = static_cast<unsigned char>(c);
        if (IsNameChar(c) || c == '/' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// A function-local static, built on first use, so it can be set during start-up regardless of
// initialisation order. There is no lock.
std::string& StoreHostSetting() {
    static std::string host;
    return host;
}

}  // namespace

void SetStoreWebHost(std::string host) {
    StoreHostSetting() = std::move(host);
}

const std::string& StoreWebHost() {
    return StoreHostSetting();
}

bool IsShippedPage(std::string_view address) {
    const std::size_t hash = address.find('#');
    const std::string_view file = address.substr(0, hash);
    // "<=" also refuses a bare ".html", which has no name before the suffix.
    if (file.size() <= kPageSuffix.size() ||
        file.substr(file.size() - kPageSuffix.size()) != kPageSuffix ||
        !AllNameChars(file.substr(0, file.size() - kPageSuffix.size()))) {
        return false;
    }
    // AllNameChars refuses empty text, so "privacy.html#" is not a shipped page.
    return hash == std::string_view::npos || AllNameChars(address.substr(hash + 1));
}

std::optional<std::string> StoreWebPage(std::string_view url, std::string_view storeHost) {
    if (storeHost.empty() || url.substr(0, kStoreScheme.size()) != kStoreScheme ||
        url.size() == kStoreScheme.size()) {
        return std::nullopt;
    }
    return "https://" + std::string(storeHost) +
           "/store/apps/details?id=" + std::string(url.substr(kStoreScheme.size()));
}

std::optional<std::string> LocalPageUrl(std::string_view page,
                                        const std::vector<std::filesystem::path>& folders) {
    if (!IsShippedPage(page)) {
        return std::nullopt;
    }
    const std::size_t hash = page.find('#');
    const std::string file(page.substr(0, hash));
    for (const std::filesystem::path& folder : folders) {
        std::error_code ec;
        // Resolves ".." and links, since IsOpenableUrl refuses a file address containing "/../".
        const std::filesystem::path path = std::filesystem::weakly_canonical(folder / file, ec);
        if (ec || !path.is_absolute() || !std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        std::string url = "file://" + EscapePath(path.string());
        if (hash != std::string_view::npos) {
            url += page.substr(hash);
        }
        return url;
    }
    return std::nullopt;
}

}  // namespace aq
