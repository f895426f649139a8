#include "platform/store/sqlite_preference_store.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/base/regular_file.hpp"
#include "platform/base/text_cut.hpp"

namespace aq {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('int','text')), value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Errors that say the bytes on disk are not a usable database, as opposed to errors about
// reaching the file at all.
bool MeansBroken(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// What the system said under SQLite's code says more: a write to the log of a full disk
// comes back as an I/O error, an unreadable file as "cannot open".
SaveFailure FailureOfCode(int rc, sqlite3* db) {
    const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (system == ENOSPC || system == EDQUOT || (rc & 0xff) == SQLITE_FULL) {
        return SaveFailure::DiskFull;
    }
    if (system == EROFS) {
        return SaveFailure::ReadOnly;
    }
    if ((rc & 0xff) == SQLITE_CANTOPEN && system == EACCES) {
        return SaveFailure::Unreadable;
    }
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return SaveFailure::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return SaveFailure::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SaveFailure::Locked;
        default:
            return SaveFailure::Other;
    }
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* msg = sqlite3_errmsg(db);
        if (msg != nullptr && text != msg) {
            text += ": ";
            text += msg;
        }
    }
    return text;
}

// A file: URI for `path` so that query parameters can be given; every byte outside the
// unreserved set is percent-encoded so the path cannot be read as part of the query.
std::string FileUri(const std::filesystem::path& path, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// Reads the file's header before SQLite sees it: opening a file of another kind would let
// SQLite create or delete companion files next to it on close, and those bytes are what a
// maintainer needs to look at. An empty file is an empty database to SQLite.
bool LooksLikeDatabase(const std::filesystem::path& file, std::string* reason) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return true;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        return true;  // Let the open report why the file cannot be reached.
    }
    if (size == 0) {
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    char header[sizeof kMagic] = {};
    if (!in.read(header, sizeof header)) {
        if (!in.is_open()) {
            return true;
        }
        *reason = "file too short to be a database";
        return false;
    }
    if (size < 100 || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        *reason = "not a database";
        return false;
    }
    return true;
}

// The page size a write-ahead log's header gives; 0 when it has none.
std::uint32_t WalPageSize(const std::filesystem::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    unsigned char header[12] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return 0;
    }
    return (std::uint32_t{header[8]} << 24) | (std::uint32_t{header[9]} << 16) |
           (std::uint32_t{header[10]} << 8) | header[11];
}

// An empty database in WAL mode with `pageSize` pages: what a write-ahead log found without
// its database is read against (SQLite ignores a log beside a file that is not in WAL mode).
bool MakeWalStandIn(const std::filesystem::path& file, std::uint32_t pageSize) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
    const std::string sql = "PRAGMA page_size=" + std::to_string(pageSize) +
                            "; PRAGMA journal_mode=WAL; PRAGMA user_version=0";
    ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    std::error_code ec;
    std::filesystem::remove(file.string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    return ok;
}

// Copies `file` and its write-ahead log, each where it exists, into a new private folder;
// empty when that fails.
std::filesystem::path CopyForReading(const std::filesystem::path& file) {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "aq-prefs-read-XXXXXX").string();
    if (ec || mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    const std::filesystem::path dir = pattern;
    const std::filesystem::path copy = dir / file.filename();
    const std::string wal = file.string() + "-wal";
    auto present = [&](const std::filesystem::path& p) {
        return std::filesystem::is_regular_file(std::filesystem::symlink_status(p, ec));
    };
    bool ok = true;
    if (present(file)) {
        ok = std::filesystem::copy_file(file, copy, ec) && !ec;
    } else {
        ok = present(wal) && MakeWalStandIn(copy, WalPageSize(wal));
    }
    if (ok && present(wal)) {
        ok = std::filesystem::copy_file(wal, copy.string() + "-wal", ec) && !ec;
    }
    if (!ok) {
        std::filesystem::remove_all(dir, ec);
        return {};
    }
    return dir;
}

// Runs a statement that takes no parameters and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows != nullptr) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            rows->emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Whether SQLite answers the statement through an index rather than a scan of the table.
bool SearchesAnIndex(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &stmt, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    bool search = false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* detail = sqlite3_column_text(stmt, 3);
        search = search ||
                 (detail != nullptr &&
                  std::string_view(reinterpret_cast<const char*>(detail)).rfind("SEARCH", 0) == 0);
    }
    sqlite3_finalize(stmt);
    return search;
}

struct Column {
    std::string name;
    std::string type;
    bool notNull = false;
    int pk = 0;
};

int TableColumns(sqlite3* db, std::vector<Column>* columns) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(stmt, i);
            return std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "");
        };
        columns->push_back(
            {text(1), text(2), sqlite3_column_int(stmt, 3) != 0, sqlite3_column_int(stmt, 5)});
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool HasOurColumns(const std::vector<Column>& c) {
    return c.size() == 3 && c[0].name == "key" && c[0].type == "TEXT" && c[0].notNull &&
           c[0].pk == 1 && c[1].name == "kind" && c[1].type == "TEXT" && c[1].notNull &&
           c[1].pk == 0 && c[2].name == "value" && c[2].notNull && c[2].pk == 0;
}

std::int32_t ClampToInt32(sqlite3_int64 v) {
    if (v < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (v > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(v);
}

std::string ColumnText(sqlite3_stmt* stmt, int i) {
    const unsigned char* t = sqlite3_column_text(stmt, i);
    const int n = sqlite3_column_bytes(stmt, i);
    return t != nullptr ? std::string(reinterpret_cast<const char*>(t), n) : std::string();
}

// Binds a text of any length; an empty text (even one with no storage) binds as text, never
// as NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Clears bindings and resets on scope exit, so a statement never holds a read transaction
// open between calls.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* stmt_;
};

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, sqlite3* db)
    : path_(std::move(path)), db_(db) {
    SetFolder(path_.parent_path());
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The last chance for what a failure held back; the listeners of onCommitted may be gone
    // by now, so it is not announced (a quit calls RetryHeld before this).
    onCommitted.RemoveAllListeners();
    RetryHeld();
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
    if (!scratch_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    return OpenWith(file, false);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenReadOnly(
    const std::filesystem::path& file) {
    return OpenWith(file, true);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenWith(const std::filesystem::path& file,
                                                                  bool readOnly) {
    OpenResult result;
    // SQLite opens the file and its companions by name and would follow a link or wait on a
    // FIFO at any of them (a FIFO as the journal hangs the open for good).
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string name = file.string() + suffix;
        const std::string kind = NotARegularFile(name);
        if (!kind.empty()) {
            result.status = OpenStatus::Unavailable;
            result.reason = std::filesystem::path(name).filename().string() + ": " + kind;
            result.failure = SaveFailure::NotAFile;
            return result;
        }
    }
    std::string notDatabase;
    if (!LooksLikeDatabase(file, &notDatabase)) {
        result.status = OpenStatus::Broken;
        result.reason = std::move(notDatabase);
        return result;
    }
    std::error_code ec;
    const bool hadWal = std::filesystem::exists(file.string() + "-wal", ec);
    sqlite3* db = nullptr;
    int rc;
    std::filesystem::path scratch;
    if (readOnly) {
        // immutable: no -shm or journal is needed, so a folder we cannot write still reads. It
        // also ignores the write-ahead log, which after a crash holds the last commits: then a
        // private copy of the file and its log is read instead.
        std::filesystem::path source = file;
        std::string query = "mode=ro&immutable=1";
        if (hadWal && std::filesystem::file_size(file.string() + "-wal", ec) > 0 && !ec) {
            scratch = CopyForReading(file);
            if (!scratch.empty()) {
                source = scratch / file.filename();
                query = "mode=ro";
            }
        }
        const std::string uri = FileUri(source, query);
        rc =
            sqlite3_open_v2(uri.c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    } else {
        // The player's progress is readable by its owner only; SQLite gives its -wal and -shm
        // files the mode of the database file.
        const int created =
            ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (created >= 0) {
            ::close(created);
        }
        rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    }
    // Owns the handle (and the copy) from here on, also when the open failed.
    result.store.reset(new SqlitePreferenceStore(file, db));
    result.store->scratch_ = scratch;
    auto fail = [&](OpenStatus status, std::string reason,
                    SaveFailure failure = SaveFailure::Other) {
        if (db != nullptr && hadWal) {
            // Closing would delete a -wal file that may hold the file's last writes; one that
            // SQLite made itself just now it may delete.
            int keep = 1;
            sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
        }
        result.store.reset();
        result.status = status;
        result.reason = std::move(reason);
        result.failure = failure;
        return std::move(result);
    };
    auto failWith = [&](int code) {
        return fail(MeansBroken(code) ? OpenStatus::Broken : OpenStatus::Unavailable,
                    ErrorText(db, code), FailureOfCode(code, db));
    };
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    // Another instance of the game may hold a write for a moment.
    sqlite3_busy_timeout(db, 250);
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        return fail(OpenStatus::Unavailable, "the file is read-only", SaveFailure::ReadOnly);
    }

    // Reading the schema is the first access to the file's bytes: a file of another kind
    // fails here.
    std::vector<std::string> tables;
    rc = Query(db,
               "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
               &tables);
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    std::vector<std::string> check;
    rc = Query(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    if (check.size() != 1 || check[0] != "ok") {
        return fail(OpenStatus::Broken,
                    "integrity check failed: " + (check.empty() ? std::string() : check[0]));
    }
    // SQLite reads a whole row, however long, to compare a key with it; a file holding far
    // more than the game's few thousand short values is damage, and would stall every read.
    std::vector<std::string> pages;
    std::vector<std::string> freePages;
    std::vector<std::string> pageSize;
    if (Query(db, "PRAGMA page_count", &pages) == SQLITE_OK &&
        Query(db, "PRAGMA freelist_count", &freePages) == SQLITE_OK &&
        Query(db, "PRAGMA page_size", &pageSize) == SQLITE_OK && !pages.empty() &&
        !freePages.empty() && !pageSize.empty()) {
        const long long used =
            (std::stoll(pages[0]) - std::stoll(freePages[0])) * std::stoll(pageSize[0]);
        if (used > kMaxStoreBytes) {
            return fail(OpenStatus::Broken, "it holds " + std::to_string(used) +
                                                " bytes, far more than the game's values");
        }
    }

    bool hasPrefs = false;
    for (const std::string& t : tables) {
        hasPrefs = hasPrefs || t == "prefs";
    }
    if (hasPrefs) {
        std::vector<Column> columns;
        rc = TableColumns(db, &columns);
        if (rc != SQLITE_OK) {
            return failWith(rc);
        }
        if (!HasOurColumns(columns)) {
            return fail(OpenStatus::Broken, "the prefs table has another layout");
        }
    } else if (!tables.empty()) {
        // Some other program's database: never write into it.
        return fail(OpenStatus::Broken, "a database without a prefs table");
    } else if (readOnly) {
        return fail(OpenStatus::Unavailable, "no prefs table");
    }
    if (!readOnly) {
        // A trigger can drop or undo every write, a view or another table is some other
        // program's: such a file is not written to as it is.
        std::vector<std::string> foreign;
        rc = Query(db,
                   "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                   "AND NOT (type = 'table' AND name = 'prefs') LIMIT 1",
                   &foreign);
        if (rc != SQLITE_OK) {
            return failWith(rc);
        }
        if (!foreign.empty()) {
            return fail(OpenStatus::Broken, "the store holds a " +
                                                CutText(foreign[0], kMaxQuotedBytes) +
                                                " of some other program");
        }
    }

    if (!readOnly) {
        std::vector<std::string> mode;
        rc = Query(db, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) {
            return failWith(rc);
        }
        if (mode.empty() || mode[0] != "wal") {
            // Some file systems have no shared memory for WAL; the rollback journal still
            // commits every write.
            Log("Preferences: WAL journal not available, using " +
                (mode.empty() ? std::string("the default journal") : mode[0]));
        }
        // Each write still commits on its own and survives the game crashing or being
        // killed; only a power cut can take back the last writes. Syncing every commit
        // would stall the frame that completes a level by a millisecond or more.
        rc = Query(db, "PRAGMA synchronous=NORMAL", nullptr);
        if (rc != SQLITE_OK) {
            return failWith(rc);
        }
        if (!hasPrefs) {
            rc = Query(db, kCreateTable, nullptr);
            if (rc != SQLITE_OK) {
                return failWith(rc);
            }
        }
    }

    std::string prepareError = result.store->Prepare(readOnly);
    if (!prepareError.empty()) {
        return fail(OpenStatus::Unavailable, prepareError);
    }
    result.status = OpenStatus::Ok;
    return result;
}

std::string SqlitePreferenceStore::Prepare(bool readOnly) {
    int rc = sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
    if (rc != SQLITE_OK) {
        return ErrorText(db_, rc);
    }
    if (!readOnly) {
        rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        if (rc != SQLITE_OK) {
            return ErrorText(db_, rc);
        }
    }
    return {};
}

void SqlitePreferenceStore::LogFailure(std::string_view what, int rc) const {
    Log("Preferences: " + std::string(what) + " in " + path_.string() + ": " + ErrorText(db_, rc));
}

SqlitePreferenceStore::Kind SqlitePreferenceStore::Find(std::string_view key) const {
    int rc = BindText(select_, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(select_);
    }
    if (rc == SQLITE_ROW) {
        const std::string kind = ColumnText(select_, 0);
        return kind == "int" ? Kind::Int : Kind::Text;
    }
    if ((rc & 0xff) == SQLITE_TOOBIG) {
        if (!tooLongLogged_) {
            tooLongLogged_ = true;
            Log("Preferences: the value of \"" + CutText(key, kMaxQuotedBytes) + "\" in " +
                path_.string() + " is longer than " + std::to_string(kMaxValueBytes) +
                " bytes, which no value of the game is; it is read as absent");
        }
        return Kind::None;
    }
    if (rc != SQLITE_DONE && !readFailureLogged_) {
        readFailureLogged_ = true;
        LogFailure("reading failed", rc);
    }
    return Kind::None;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    if (unsaved_.HasKey(key)) {
        return true;
    }
    StatementUse use(select_);
    return Find(key) != Kind::None;
}

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (unsaved_.HasKey(key)) {
        return unsaved_.GetInt(key, defaultValue);
    }
    StatementUse use(select_);
    switch (Find(key)) {
        case Kind::None:
            return defaultValue;
        case Kind::Int:
            return ClampToInt32(sqlite3_column_int64(select_, 1));
        case Kind::Text:
            return 0;
    }
    return defaultValue;
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    if (unsaved_.HasKey(key)) {
        return unsaved_.GetString(key, defaultValue);
    }
    StatementUse use(select_);
    switch (Find(key)) {
        case Kind::None:
            return std::string(defaultValue);
        case Kind::Text:
            return ColumnText(select_, 1);
        case Kind::Int:
            return {};
    }
    return std::string(defaultValue);
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, value);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

int SqlitePreferenceStore::Upsert(std::string_view key, const MemoryPreferenceStore::Value& value) {
    if (upsert_ == nullptr) {
        return SQLITE_MISUSE;
    }
    StatementUse use(upsert_);
    const auto* number = std::get_if<std::int32_t>(&value);
    int rc = BindText(upsert_, 1, key);
    if (rc == SQLITE_OK) {
        rc = BindText(upsert_, 2, number != nullptr ? "int" : "text");
    }
    if (rc == SQLITE_OK) {
        rc = number != nullptr ? sqlite3_bind_int(upsert_, 3, *number)
                               : BindText(upsert_, 3, std::get<std::string>(value));
    }
    if (rc == SQLITE_OK) {
        // Outside a transaction each statement commits on its own.
        rc = sqlite3_step(upsert_);
    }
    return rc;
}

void SqlitePreferenceStore::Write(std::string_view key, const MemoryPreferenceStore::Value& value) {
    const int rc = Upsert(key, value);
    if (rc == SQLITE_DONE) {
        unsaved_.Erase(key);
        Committed(key);
        // The disk takes writes again: what it refused before goes now.
        RetryHeld();
        return;
    }
    if (failedWrites_++ == 0) {
        LogFailure("could not save \"" + std::string(key) + "\"; it is kept for this run only", rc);
    }
    MarkSaveFailure(FailureOfCode(rc, db_), path_.parent_path());
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        unsaved_.SetInt(key, *number);
    } else {
        unsaved_.SetString(key, std::get<std::string>(value));
    }
}

std::size_t SqlitePreferenceStore::RetryHeld() {
    if (unsaved_.size() == 0) {
        return 0;
    }
    // A copy: each value leaves the held set as it commits.
    const auto held = unsaved_.values();
    for (const auto& [key, value] : held) {
        const int rc = Upsert(key, value);
        if (rc != SQLITE_DONE) {
            ++failedWrites_;
            return unsaved_.size();
        }
        unsaved_.Erase(key);
        Committed(key);
    }
    Log("Preferences: progress saved again in " + path_.string() + " (" +
        std::to_string(failedWrites_) + " failed writes held " + std::to_string(held.size()) +
        " values until now)");
    failedWrites_ = 0;
    ClearSaveFailure();
    return 0;
}

void SqlitePreferenceStore::Committed(std::string_view key) {
    onCommitted.Invoke(key);
}

bool SqlitePreferenceStore::Import(const MemoryPreferenceStore& values) {
    if (values.size() == 0) {
        return true;
    }
    if (Query(db_, "BEGIN IMMEDIATE", nullptr) != SQLITE_OK) {
        return false;
    }
    for (const auto& [key, value] : values.values()) {
        if (Upsert(key, value) != SQLITE_DONE) {
            Query(db_, "ROLLBACK", nullptr);
            return false;
        }
    }
    if (Query(db_, "COMMIT", nullptr) != SQLITE_OK) {
        Query(db_, "ROLLBACK", nullptr);
        return false;
    }
    for (const auto& entry : values.values()) {
        Committed(entry.first);
    }
    return true;
}

namespace {

// Takes one salvaged row when its key is known and its value is what its kind says.
void TakeRow(sqlite3_stmt* stmt, int keyColumn, MemoryPreferenceStore& into,
             const StoredKeys* keys) {
    const std::string key = ColumnText(stmt, keyColumn);
    if (key.empty() || into.HasKey(key) || (keys != nullptr && !keys->Knows(key))) {
        return;
    }
    const int type = sqlite3_column_type(stmt, keyColumn + 2);
    const std::string kind = ColumnText(stmt, keyColumn + 1);
    if (type == SQLITE_INTEGER && kind != "text") {
        into.SetInt(key, ClampToInt32(sqlite3_column_int64(stmt, keyColumn + 2)));
    } else if (type == SQLITE_TEXT && kind != "int") {
        into.SetString(key, ColumnText(stmt, keyColumn + 2));
    }
}

}  // namespace

void SqlitePreferenceStore::Salvage(const std::filesystem::path& kept, MemoryPreferenceStore& into,
                                    const StoredKeys* keys) {
    const std::filesystem::path dir = CopyForReading(kept);
    if (dir.empty()) {
        return;
    }
    const std::filesystem::path copy = dir / kept.filename();
    sqlite3* db = nullptr;
    const std::string uri = FileUri(copy, "mode=ro");
    if (sqlite3_open_v2(uri.c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                        nullptr) == SQLITE_OK) {
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        std::vector<Column> columns;
        bool hasKey = false;
        bool hasKind = false;
        bool hasValue = false;
        if (TableColumns(db, &columns) == SQLITE_OK) {
            for (const Column& c : columns) {
                hasKey = hasKey || c.name == "key";
                hasKind = hasKind || c.name == "kind";
                hasValue = hasValue || c.name == "value";
            }
        }
        if (hasKey && hasValue) {
            const std::string select =
                std::string("SELECT key, ") + (hasKind ? "kind" : "''") + ", value FROM prefs";
            // More rows than the game ever keeps are read key by key instead.
            constexpr int kMaxScannedRows = 100000;
            bool whole = false;
            bool tooLong = false;
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
                int rc = SQLITE_ROW;
                for (int n = 0; n < kMaxScannedRows && (rc = sqlite3_step(stmt)) == SQLITE_ROW;
                     ++n) {
                    TakeRow(stmt, 0, into, keys);
                }
                whole = rc == SQLITE_DONE;
                tooLong = (rc & 0xff) == SQLITE_TOOBIG;
            }
            sqlite3_finalize(stmt);
            stmt = nullptr;
            if (tooLong) {
                // A value past the bound stops a scan; the keys alone read past it, and the
                // scan goes on from the key after each such value.
                std::vector<std::string> order;
                Query(db, "SELECT key FROM prefs ORDER BY key LIMIT 100000", &order);
                sqlite3_stmt* from = nullptr;
                if (sqlite3_prepare_v2(db, (select + " WHERE key >= ?1 ORDER BY key").c_str(), -1,
                                       &from, nullptr) == SQLITE_OK) {
                    std::size_t next = 0;
                    while (next < order.size()) {
                        BindText(from, 1, order[next]);
                        int rc = SQLITE_ROW;
                        while ((rc = sqlite3_step(from)) == SQLITE_ROW) {
                            TakeRow(from, 0, into, keys);
                            ++next;
                        }
                        sqlite3_reset(from);
                        if (rc == SQLITE_DONE) {
                            break;
                        }
                        ++next;  // the row that failed
                    }
                }
                sqlite3_finalize(from);
                whole = true;
            }
            const std::string byKey = select + " WHERE key = ?1";
            if (!whole && keys != nullptr &&
                sqlite3_prepare_v2(db, byKey.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
                // Through the key index every lookup is a few page reads, so all are made
                // however slow the device; a table without one is scanned at each lookup, and
                // only those are bounded.
                const bool indexed = SearchesAnIndex(db, byKey);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                int done = 0;
                for (const std::string& key : keys->All()) {
                    if (!indexed && ++done % 64 == 0 &&
                        std::chrono::steady_clock::now() > deadline) {
                        break;
                    }
                    if (into.HasKey(key)) {
                        continue;
                    }
                    BindText(stmt, 1, key);
                    if (sqlite3_step(stmt) == SQLITE_ROW) {
                        TakeRow(stmt, 0, into, keys);
                    }
                    sqlite3_reset(stmt);
                }
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void SqlitePreferenceStore::CopyTo(PreferenceStore& target) const {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        LogFailure("reading failed", rc);
        return;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string key = ColumnText(stmt, 0);
        if (ColumnText(stmt, 1) == "int") {
            target.SetInt(key, ClampToInt32(sqlite3_column_int64(stmt, 2)));
        } else {
            target.SetString(key, ColumnText(stmt, 2));
        }
    }
    if (rc != SQLITE_DONE) {
        LogFailure("reading failed", rc);
    }
    sqlite3_finalize(stmt);
}

}  // namespace aq
