// The player's language in the browser: the page's navigator.language, a tag such as "de-DE"
// or "pt-BR", read as the desktop reads a locale name.
#include <emscripten.h>

#include <string>

#include "platform/device/system_language.hpp"

namespace aq {
namespace {

// JavaScript, kept as written.
// clang-format off
EM_JS(void, PageLanguage, (char* out, int size), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    stringToUTF8(tag, out, size);
});
// clang-format on

}  // namespace

std::string DetectSystemLanguage() {
    char tag[64] = {};
    PageLanguage(tag, sizeof tag);
    return SystemLanguageFromLocale(tag);
}

}  // namespace aq
