#include "persistence/localizator.hpp"

#include <algorithm>
#include <set>

#include "platform/base/log.hpp"
#include "platform/base/text_cut.hpp"
#include "platform/engine/resources.hpp"

namespace aq {
namespace {

constexpr std::string_view kEnglish = "English";

bool EndsCell(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// A quoted cell starting at line[open] == '"': one or more tokens (a character other than a
// quote, or a doubled quote), then a closing quote. The token sequence from open + 1 is
// unique; a lone quote ends it and closes the cell. When the line ends first, the cell can
// only close on the first quote of a doubled pair: the last such pair that follows at least
// one token, as a backtracking matcher would settle on. Returns the closing quote's index.
std::optional<std::size_t> MatchQuoted(std::string_view line, std::size_t open) {
    std::size_t tokens = 0;
    std::optional<std::size_t> lastPair;
    std::size_t q = open + 1;
    while (q < line.size()) {
        if (line[q] != '"') {
            ++q;
            ++tokens;
            continue;
        }
        if (q + 1 < line.size() && line[q + 1] == '"') {
            if (tokens >= 1) {
                lastPair = q;
            }
            q += 2;
            ++tokens;
            continue;
        }
        // A lone quote closes the cell, provided something lies between the quotes.
        if (tokens >= 1) {
            return q;
        }
        return std::nullopt;
    }
    return lastPair;
}

std::string UndoubleQuotes(std::string cell) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        out += cell[i];
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') {
            ++i;
        }
    }
    return out;
}

}  // namespace

Localizator::Localizator() {
    csvFile = LoadTextResource("Languages", &loadFailure_);
    FillArray();
}

std::optional<std::string> Localizator::Problem() {
    const std::string file = "assets/Languages.csv";
    if (!csvFile) {
        return file + ": expected the table of interface texts (" +
               (loadFailure_.empty() ? std::string("it cannot be read") : loadFailure_) + ")";
    }
    const LanguageTexts* english = texts.Find(kEnglish);
    if (english == nullptr || english->empty()) {
        return file +
               ": expected a header line naming the languages, an English column and one "
               "line per text";
    }
    return std::nullopt;
}

// Cells are what the rule
//   (((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?)
// matches, scanned left to right: an empty cell before a comma, CR or LF; a quoted cell; or
// a run of characters other than comma, CR and LF. Each match swallows one following comma.
// The only empty match is an empty cell before CR or LF, after which the scan moves on by one
// character; so "a,\r" gives "a" and "", a trailing comma adds nothing, and "" has no cells.
std::vector<std::string> Localizator::SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        if (EndsCell(c)) {
            // Either the comma is swallowed or the empty match moves on by one: both step one.
            cells.emplace_back();
            ++pos;
            continue;
        }
        std::size_t next = pos;
        const auto close = c == '"' ? MatchQuoted(line, pos) : std::nullopt;
        if (close) {
            cells.emplace_back(line.substr(pos + 1, *close - pos - 1));
            next = *close + 1;
        } else {
            while (next < line.size() && !EndsCell(line[next])) {
                ++next;
            }
            cells.emplace_back(line.substr(pos, next - pos));
        }
        if (next < line.size() && line[next] == ',') {
            ++next;
        }
        pos = next;
    }
    return cells;
}

// Memory follows the cells the text holds: a line of commas costs one short string per comma,
// and each cell is cut to the longest text a label draws.
Localizator::Grid Localizator::SplitCsvGrid(std::string_view csvText) {
    Grid lines;
    std::size_t start = 0;
    while (start < csvText.size()) {
        std::size_t lf = csvText.find('\n', start);
        if (lf == std::string_view::npos) {
            lf = csvText.size();
        }
        std::string_view line = csvText.substr(start, lf - start);
        // A table saved with CR LF line ends reads as the same table.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::vector<std::string> cells = SplitCsvLine(line);
        for (std::string& cell : cells) {
            cell = CutText(UndoubleQuotes(std::move(cell)), kMaxLabelTextBytes);
        }
        lines.push_back(std::move(cells));
        start = lf + 1;
    }
    return lines;
}

// A malformed table (a header cell missing where another line has a cell, a language named
// twice, a line without cells, an id used twice) skips the offending column or row and reads
// on, keeping the first of two equal names. Stopping there instead would leave every later
// language or text missing for the whole run; skipping loses only the bad entry.
void Localizator::FillArray() {
    if (languageDetected) {
        return;
    }
    languageDetected = true;
    if (!csvFile) {
        return;
    }
    const Grid lines = SplitCsvGrid(*csvFile);
    if (lines.empty()) {
        return;
    }
    const std::vector<std::string>& header = lines[0];

    std::vector<std::size_t> readRows;
    std::set<std::string, std::less<>> ids;
    std::size_t widest = 0;
    // A damaged table can repeat each of these a million times: the first few are logged.
    RepeatedWarning emptyLines("Languages: lines with no cells");
    RepeatedWarning repeatedIds("Languages: text ids repeated");
    RepeatedWarning unnamed("Languages: columns with no language name");
    RepeatedWarning repeatedNames("Languages: languages repeated");
    for (std::size_t j = 1; j < lines.size(); ++j) {
        widest = std::max(widest, lines[j].size());
        if (lines[j].empty()) {
            emptyLines.Add("Languages: line " + std::to_string(j + 1) + " has no cells");
        } else if (!ids.insert(lines[j][0]).second) {
            repeatedIds.Add("Languages: text id \"" + CutText(lines[j][0], kMaxQuotedBytes) +
                            "\" repeated on line " + std::to_string(j + 1));
        } else {
            readRows.push_back(j);
        }
    }
    for (std::size_t i = header.size(); i < widest; ++i) {
        unnamed.Add("Languages: column " + std::to_string(i + 1) + " has no language name");
    }

    for (std::size_t i = 1; i < header.size(); ++i) {
        const std::string& name = header[i];
        LanguageTexts* language = texts.Add(name, {});
        if (language == nullptr) {
            repeatedNames.Add("Languages: language \"" + CutText(name, kMaxQuotedBytes) +
                              "\" repeated in column " + std::to_string(i + 1));
            continue;
        }
        for (const std::size_t j : readRows) {
            // A line with fewer cells leaves its missing texts absent.
            if (i < lines[j].size()) {
                language->Add(lines[j][0], lines[j][i]);
            }
        }
    }
}

// In the system language when the table has it, even where that language lacks the id; in
// English only when the system language has no column at all.
std::string Localizator::GetText(std::string_view fieldId) {
    FillArray();
    if (const LanguageTexts* language = texts.Find(systemLanguage_)) {
        const std::string* text = language->Find(fieldId);
        return text != nullptr ? *text : std::string();
    }
    if (const LanguageTexts* english = texts.Find(kEnglish)) {
        if (const std::string* text = english->Find(fieldId)) {
            return *text;
        }
    }
    return {};
}

std::string Localizator::GetTextWithNumber(std::string_view fieldId, long long n) {
    std::string text = GetText(fieldId);
    const std::string digits = std::to_string(n);
    constexpr std::string_view kPlaceholder = "{n}";
    for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + digits.size())) {
        text.replace(at, kPlaceholder.size(), digits);
    }
    return text;
}

void Localizator::SetSystemLanguage(std::string language) {
    systemLanguage_ = std::move(language);
}

const std::string& Localizator::SystemLanguage() {
    return systemLanguage_;
}

void Localizator::ResetForTesting() {
    csvFile.reset();
    loadFailure_.clear();
    texts.clear();
    languageDetected = false;
    systemLanguage_ = std::string(kEnglish);
}

}  // namespace aq
