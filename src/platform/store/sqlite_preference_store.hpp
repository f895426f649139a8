#pragma once
// The preference store kept in one SQLite file (prefs.sqlite3 in the data folder): one typed
// row per key, WAL journal, every write committed on its own as it happens (synced at WAL
// checkpoints, not at each commit). Keys and values only ever reach SQLite as bound
// parameters of statements prepared once at open.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/store/stored_keys.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace aq {

class SqlitePreferenceStore : public PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    // The longest value (or row) SQLite is let read or write. The game writes integers and
    // texts of five bytes at most, so anything near this is damage; reading a longer one fails
    // before any of it is loaded, so a huge value costs nothing.
    static constexpr int kMaxValueBytes = 64 * 1024;
    // Every key the game has, with the longest values, fills well under a megabyte.
    static constexpr long long kMaxStoreBytes = 16LL * 1024 * 1024;

    enum class OpenStatus {
        Ok,
        // The file exists but is not a preference store: not a database, corrupt, or another
        // schema. Safe to move aside.
        Broken,
        // The file could not be opened or written (permissions, locked, I/O). Leave it alone.
        Unavailable,
    };

    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store;
        OpenStatus status = OpenStatus::Unavailable;
        std::string reason;  // Empty when OK.
        SaveFailure failure = SaveFailure::None;
    };

    // Opens `file` for reading and writing, creating it and its table when missing.
    static OpenResult Open(const std::filesystem::path& file);
    // Opens an existing `file` without writing anything to it or its folder. What a crash left
    // in the write-ahead log is read too: it holds the last committed writes.
    static OpenResult OpenReadOnly(const std::filesystem::path& file);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::size_t heldCount() const override { return unsaved_.size(); }
    std::size_t RetryHeld() override;

    // Copies every stored value into `target`.
    void CopyTo(PreferenceStore& target) const;
    // Writes every value of `values` in one transaction; false (nothing written) on failure.
    bool Import(const MemoryPreferenceStore& values);

    // Reads what is still readable of the store kept at `kept` (and its -wal, which may be
    // there without it) into `into`, working on a private copy so the kept files stay as they
    // are: every row whose key `keys` knows (any key when null) and whose value is an integer
    // or a text of the kind the row says. Rows are read in order until the first error, and
    // then each known key on its own, so one damaged page loses only the rows on it.
    static void Salvage(const std::filesystem::path& kept, MemoryPreferenceStore& into,
                        const StoredKeys* keys);

    const std::filesystem::path& path() const { return path_; }

  private:
    enum class Kind { None, Int, Text };

    SqlitePreferenceStore(std::filesystem::path path, sqlite3* db);
    static OpenResult OpenWith(const std::filesystem::path& file, bool readOnly);
    std::string Prepare(bool readOnly);
    // Positions the select statement on `key`'s row; None when absent or unreadable.
    Kind Find(std::string_view key) const;
    void Write(std::string_view key, const MemoryPreferenceStore::Value& value);
    // One upsert; SQLITE_DONE when it committed.
    int Upsert(std::string_view key, const MemoryPreferenceStore::Value& value);
    void LogFailure(std::string_view what, int rc) const;
    // The one place a write is known to be on disk.
    void Committed(std::string_view key);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // Values whose write failed (disk full, file gone read-only): read from here so the game
    // stays consistent, and written after the next write that commits, at RetryHeld and at
    // close.
    MemoryPreferenceStore unsaved_;
    // Writes that failed in the current spell; logged once at its start and counted at its end.
    int failedWrites_ = 0;
    mutable bool readFailureLogged_ = false;
    mutable bool tooLongLogged_ = false;
    // A private copy read in place of a file in a folder that cannot be written; removed on close.
    std::filesystem::path scratch_;
};

}  // namespace aq
