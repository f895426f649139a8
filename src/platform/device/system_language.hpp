#pragma once
// The device language, named as the platform names system languages in English: "English",
// "Russian", "ChineseSimplified", ... ("Unknown" when the locale names no known language).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

// From a POSIX locale name such as "ru_RU.UTF-8", "pt_BR", "zh_TW", "sr_RS@latin" or "C"
// (a hyphenated tag such as "zh-Hant-TW" is read the same way).
std::string SystemLanguageFromLocale(std::string_view locale);

// From the first entry of LANGUAGE (a list such as "de:en") that names a known language,
// else from the first non-empty of LC_ALL, LC_MESSAGES and LANG.
std::string DetectSystemLanguage();

// The languages the interface has texts in: the columns of the text table, in its order
// (empty when it cannot be read).
std::vector<std::string> InterfaceLanguages();
// The interface language a player names: a column's name in any case ("german"), or an ISO
// code or locale of it ("de", "de_DE", "pt-BR"); nullopt for anything else.
std::optional<std::string> InterfaceLanguageFor(std::string_view text);
// "English, Russian, ... or Ukrainian", for messages.
std::string InterfaceLanguageList();

}  // namespace aq
