#pragma once
// The device language, named as the platform names system languages in English: "English",
// "Russian", "ChineseSimplified", ... ("Unknown" when the locale names no known language).

#include <string>
#include <string_view>

namespace aq {

// From a POSIX locale name such as "ru_RU.UTF-8", "pt_BR", "zh_TW", "sr_RS@latin" or "C"
// (a hyphenated tag such as "zh-Hant-TW" is read the same way).
std::string SystemLanguageFromLocale(std::string_view locale);

// From the first non-empty of LC_ALL, LC_MESSAGES and LANG.
std::string DetectSystemLanguage();

}  // namespace aq
