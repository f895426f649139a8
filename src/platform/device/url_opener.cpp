#include "platform/device/url_opener.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/base/log.hpp"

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

// file:///PATH.html[#FRAGMENT], the path escaped: a document shipped with the game, which
// the desktop's browser shows.
bool IsLocalPage(std::string_view url) {
    constexpr std::string_view kScheme = "file:///";
    if (!StartsWithIgnoringCase(url, kScheme)) {
        return false;
    }
    const std::string_view path = url.substr(0, url.find('#'));
    const bool clean = std::all_of(path.begin(), path.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view("-_./~%:").find(c) != std::string_view::npos;
    });
    return clean && path.size() > kScheme.size() + 5 && path.substr(path.size() - 5) == ".html" &&
           path.find("/../") == std::string_view::npos;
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
    return IsLocalPage(url);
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
