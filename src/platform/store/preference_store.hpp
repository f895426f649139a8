#pragma once
// The key-value preference store: everything the game keeps between runs. Two value kinds,
// 32-bit integers and texts; a key holds one kind at a time. Reading an absent key gives the
// caller's default; reading a key with the other kind gives 0 or the empty text.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace aq {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
};

// The store the game's static users (saved progress, sound switch, privacy window, rating
// prompt) read and write. Until the app sets one it is a process-wide in-memory store.
PreferenceStore& PlayerPrefs();
// Not owned; the caller keeps it alive while it is set. nullptr restores the in-memory default.
void SetPlayerPrefs(PreferenceStore* store);

// Opens the SQLite store in `folder`. A file that is not a usable store is moved aside and a
// fresh one started; when the folder cannot be written, an in-memory store is returned so play
// goes on without keeping progress. Each outcome other than a clean open logs one line.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& folder);

// Booleans are kept as the texts "True" and "False".
std::string_view StoredBoolText(bool value);
// "true"/"false" in any letter case, surrounding whitespace ignored; nullopt for anything
// else, so each reader decides what an unreadable value means.
std::optional<bool> ParseStoredBool(std::string_view text);

}  // namespace aq
