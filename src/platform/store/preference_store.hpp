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

#include "platform/base/hook.hpp"

namespace aq {

// Why values are not reaching the disk, in the words the player is told.
enum class SaveFailure {
    None,
    DiskFull,    // the disk or the file system quota is full
    ReadOnly,    // the folder or the file cannot be written
    Locked,      // another program holds the store
    NotAFile,    // a folder or another non-file stands where the store goes
    Unreadable,  // the saved progress is there but cannot be read (permissions)
    Other,       // any other error of the disk or the database
};

// "the disk is full", ...; empty for None.
std::string_view SaveFailureText(SaveFailure failure);
// The id of the interface text that tells the player ("save_failed_disk_full", ...).
std::string_view SaveFailureTextId(SaveFailure failure);

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    // Why values set this run are not reaching the disk now: None while every write is
    // committed, and None again once what a failure held back has been written. A store that
    // never had a file to write reports why from the start, for good.
    SaveFailure saveFailure() const { return saveFailure_; }
    // How many spells of failing writes this run has had; each new one is told anew.
    int saveFailureSpell() const { return saveFailureSpell_; }
    // Values set this run that are held in memory because writing them failed.
    virtual std::size_t heldCount() const { return 0; }
    // Tries to write what is held (a store retries at every commit on its own; this is for
    // quitting and for a timer); how many values are still held afterwards.
    virtual std::size_t RetryHeld() { return heldCount(); }
    // The folder the store keeps its file in; empty for a store held in memory only by choice.
    const std::filesystem::path& folder() const { return folder_; }
    // The file a damaged store was moved aside to when this one was opened; empty when none.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    // Invoked after each write that reached the disk, with its key: the one point where a value
    // is known to be kept (a mirror of the folder, e.g. in browser storage, copies it from here).
    Hook<std::string_view> onCommitted;

    void MarkSaveFailure(SaveFailure failure, std::filesystem::path folder);
    // How many values were read back from the store moved aside into this one.
    std::size_t salvaged() const { return salvaged_; }
    void MarkMovedAside(std::filesystem::path kept, std::size_t salvaged = 0) {
        movedAside_ = std::move(kept);
        salvaged_ = salvaged;
    }
    // Everything a failure held back has reached the disk: the spell is over.
    void ClearSaveFailure() { saveFailure_ = SaveFailure::None; }

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

  protected:
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

  private:
    SaveFailure saveFailure_ = SaveFailure::None;
    int saveFailureSpell_ = 0;
    std::filesystem::path folder_;
    std::filesystem::path movedAside_;
    std::size_t salvaged_ = 0;
};

// The store the game's static users (saved progress, sound switch, privacy window, rating
// prompt) read and write. Until the app sets one it is a process-wide in-memory store.
PreferenceStore& PlayerPrefs();
// Not owned; the caller keeps it alive while it is set. nullptr restores the in-memory default.
void SetPlayerPrefs(PreferenceStore* store);

struct StoredKeys;

// Opens the SQLite store in `folder`. A file that is not a usable store (damaged, of another
// layout, with triggers or views, or a write-ahead log without its database) is moved aside
// and a fresh one started with what could be read from it (movedAside() and salvaged() say
// so; `keys` says which keys are worth reading back, every key when null). When the store
// cannot be written, an in-memory store holding what it has saved is returned so play goes
// on without keeping new progress, with saveFailure() saying why. Each outcome other than a
// clean open logs one line.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& folder,
                                                     const StoredKeys* keys = nullptr);

// Booleans are kept as the texts "True" and "False".
std::string_view StoredBoolText(bool value);
// "true"/"false" in any letter case, surrounding whitespace ignored; nullopt for anything
// else, so each reader decides what an unreadable value means.
std::optional<bool> ParseStoredBool(std::string_view text);

}  // namespace aq
