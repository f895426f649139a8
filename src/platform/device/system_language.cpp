#include "platform/device/system_language.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/resources.hpp"

namespace aq {
namespace {

constexpr std::string_view kUnknown = "Unknown";

// ISO 639 codes (with the old codes some systems still use) to the platform's names.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},      {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},   {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},     {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hi", "Hindi"},      {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Chinese is reported by script: traditional for Taiwan, Hong Kong, Macao or an explicit
// "Hant" script, simplified otherwise (mainland China, Singapore, or no territory).
std::string_view Chinese(const std::vector<std::string>& subtags) {
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        const std::string tag = Lower(subtags[i]);
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") {
            return "ChineseTraditional";
        }
    }
    return "ChineseSimplified";
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Lower(a) == Lower(b);
}

}  // namespace

std::vector<std::string> InterfaceLanguages() {
    // The header line names the columns: "id,English,Russian,..." (names need no quotes).
    const std::optional<std::string> table = LoadTextResource("Languages");
    std::vector<std::string> names;
    if (!table) {
        return names;
    }
    std::string_view header(*table);
    header = header.substr(0, header.find('\n'));
    if (!header.empty() && header.back() == '\r') {
        header.remove_suffix(1);
    }
    for (std::size_t start = 0; start <= header.size();) {
        const std::size_t comma = std::min(header.find(',', start), header.size());
        if (start > 0 && comma > start) {
            names.emplace_back(header.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return names;
}

std::optional<std::string> InterfaceLanguageFor(std::string_view text) {
    std::vector<std::string> names = InterfaceLanguages();
    if (names.empty()) {
        // No table to ask: any language the platform names will do; the table's own
        // problem is reported where it is read.
        for (const auto& [code, name] : kLanguages) {
            names.emplace_back(name);
        }
        names.emplace_back("ChineseSimplified");
        names.emplace_back("ChineseTraditional");
    }
    const std::string fromCode = SystemLanguageFromLocale(text);
    for (const std::string& name : names) {
        if (SameIgnoringCase(name, text) || name == fromCode) {
            return name;
        }
    }
    return std::nullopt;
}

std::string InterfaceLanguageList() {
    const std::vector<std::string> names = InterfaceLanguages();
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ");
        list += names[i];
    }
    return list.empty() ? "a language the platform names" : list;
}

std::string SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; the modifier may name a script ("@hant").
    std::vector<std::string> subtags;
    std::string current;
    for (const char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            subtags.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    subtags.push_back(current);
    const std::string language = Lower(subtags[0]);
    if (language == "zh") {
        return std::string(Chinese(subtags));
    }
    for (const auto& [code, name] : kLanguages) {
        if (code == language) {
            return std::string(name);
        }
    }
    return std::string(kUnknown);
}

}  // namespace aq
