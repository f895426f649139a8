// The desktop's language, from the POSIX locale variables; the browser build reads the
// page's language instead (web/).
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/device/system_language.hpp"

namespace aq {

std::string DetectSystemLanguage() {
    // LANGUAGE, gettext's list of preferences, comes before the locale.
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
        const std::string_view entries(list);
        for (std::size_t start = 0; start < entries.size();) {
            const std::size_t colon = std::min(entries.find(':', start), entries.size());
            const std::string language =
                SystemLanguageFromLocale(entries.substr(start, colon - start));
            if (colon > start && language != "Unknown") {
                return language;
            }
            start = colon + 1;
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return SystemLanguageFromLocale(value);
        }
    }
    return SystemLanguageFromLocale("");
}

}  // namespace aq
