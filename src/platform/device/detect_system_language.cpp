// The desktop's language, from the POSIX locale variables; the browser build reads the
// page's language instead (web/).
#include <cstdlib>

#include "platform/device/system_language.hpp"

namespace aq {

std::string DetectSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return SystemLanguageFromLocale(value);
        }
    }
    return SystemLanguageFromLocale("");
}

}  // namespace aq
