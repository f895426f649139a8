#pragma once
// The table of interface texts: one column per language, one row per text id, read once per
// run from the text resource "Languages" (comma-separated values) and looked up in the device
// language, with English for devices whose language has no column.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace aq {

// A map from text keys that enumerates in insertion order (table order) and refuses a key
// that is already present.
template <class V>
class OrderedTextMap {
  public:
    using Entry = std::pair<std::string, V>;

    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    const V* Find(std::string_view key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(std::string_view key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Adds key -> value and returns the stored value; nullptr (and no change) when the key is
    // already present. The pointer is valid until the next Add.
    V* Add(std::string key, V value) {
        if (Contains(key)) {
            return nullptr;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return &entries_.back().second;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

  private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

class Localizator {
  public:
    using LanguageTexts = OrderedTextMap<std::string>;  // text id -> text
    using Texts = OrderedTextMap<LanguageTexts>;        // language name -> its texts
    // The cells of each line, in order; lines differ in length.
    using Grid = std::vector<std::vector<std::string>>;

    // The table's text as last loaded; absent when no resource was loaded (or it is missing).
    static inline std::optional<std::string> csvFile;
    static inline Texts texts;
    // True once reading has been attempted; the table is never read twice in a run.
    static inline bool languageDetected = false;

    // Loads the text resource "Languages" into csvFile and reads the table (once per run).
    Localizator();

    // Reads csvFile into texts, unless that has been done (or attempted) already.
    static void FillArray();
    // The text of fieldId in the system language; see the .cpp for the fall-back rule.
    static std::string GetText(std::string_view fieldId);
    // The same, with every "{n}" in it replaced by `n`'s decimal digits.
    static std::string GetTextWithNumber(std::string_view fieldId, long long n);
    // One entry per line: a line feed ends a line, a carriage return before it is part of the
    // line end, and a last line without a line feed is read as well.
    static Grid SplitCsvGrid(std::string_view csvText);
    // Why the table cannot serve the interface (missing, unreadable, no language or no text),
    // naming the file; nullopt when it can. Start-up stops on it.
    static std::optional<std::string> Problem();
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    // The device's system language as the platform names it in English ("English",
    // "Russian", "ChineseSimplified", ...). "English" until set.
    static void SetSystemLanguage(std::string language);
    static const std::string& SystemLanguage();

    // Forgets the table and the language, as at the start of a run.
    static void ResetForTesting();

  private:
    static inline std::string systemLanguage_ = "English";
    // Why the resource could not be loaded, when it could not.
    static inline std::string loadFailure_;
};

}  // namespace aq
