#include "platform/store/preference_store.hpp"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <variant>

#include "platform/base/log.hpp"
#include "platform/base/regular_file.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/sqlite_preference_store.hpp"

namespace aq {
namespace {

PreferenceStore*& CurrentStore() {
    static PreferenceStore* store = nullptr;
    return store;
}

MemoryPreferenceStore& DefaultStore() {
    static MemoryPreferenceStore store;
    return store;
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Moves `file` and its -wal/-shm companions to "<file>.broken-<timestamp>", the companions
// keeping their suffix so the moved set still opens as one database for inspection. Returns
// that name (the main file's, which a -wal found alone does not have), or empty when nothing
// could be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error) {
    const std::string base = file.string() + ".broken-" + UtcTimestamp();
    std::string stem = base;
    std::error_code ec;
    auto present = [&](const std::string& name) {
        return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
    };
    for (int n = 2; present(stem) || present(stem + "-wal"); ++n) {
        stem = base + "-" + std::to_string(n);
    }
    if (present(file.string())) {
        std::filesystem::rename(file, stem, ec);
        if (ec) {
            *error = ec.message();
            return {};
        }
    } else {
        std::filesystem::rename(file.string() + "-wal", stem + "-wal", ec);
        if (ec) {
            *error = ec.message();
            return {};
        }
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (present(companion.string())) {
            std::filesystem::rename(companion, stem + suffix, ec);
        }
    }
    return stem;
}

std::unique_ptr<PreferenceStore> NotKept(const std::filesystem::path& folder,
                                         const std::string& why, SaveFailure failure) {
    Log("Preferences: cannot keep " + (folder / SqlitePreferenceStore::kFileName).string() + " (" +
        why + "); playing on without saving progress");
    auto memory = std::make_unique<MemoryPreferenceStore>();
    memory->MarkSaveFailure(failure, folder);
    return memory;
}

// Play goes on in memory from what the store in `folder` holds, read without writing to it,
// so the player sees their progress though nothing new can be kept.
std::unique_ptr<PreferenceStore> ReadOnlyCopy(const std::filesystem::path& folder,
                                              const std::string& why, SaveFailure failure) {
    auto memory = NotKept(folder, why, failure);
    const std::filesystem::path file = folder / SqlitePreferenceStore::kFileName;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        auto old = SqlitePreferenceStore::OpenReadOnly(file);
        if (old.store) {
            old.store->CopyTo(*memory);
        }
    }
    return memory;
}

SaveFailure FailureOf(const std::error_code& ec) {
    if (ec == std::errc::no_space_on_device) {
        return SaveFailure::DiskFull;
    }
    if (ec == std::errc::read_only_file_system || ec == std::errc::permission_denied ||
        ec == std::errc::operation_not_permitted) {
        return SaveFailure::ReadOnly;
    }
    if (ec == std::errc::not_a_directory || ec == std::errc::file_exists ||
        ec == std::errc::filename_too_long || ec == std::errc::too_many_symbolic_link_levels) {
        // The folder's name leads nowhere a file can be kept.
        return SaveFailure::NotAFile;
    }
    return SaveFailure::Other;
}

}  // namespace

std::string_view SaveFailureText(SaveFailure failure) {
    switch (failure) {
        case SaveFailure::None:
            return {};
        case SaveFailure::DiskFull:
            return "the disk is full";
        case SaveFailure::ReadOnly:
            return "the folder cannot be written";
        case SaveFailure::Locked:
            return "another program holds the saved progress";
        case SaveFailure::NotAFile:
            return "something other than a file stands where it is kept";
        case SaveFailure::Unreadable:
            return "the saved progress cannot be read";
        case SaveFailure::Other:
            return "the disk reported an error";
        case SaveFailure::Refused:
            return "the system does not allow the game to store data";
    }
    return {};
}

std::string_view SaveFailureTextId(SaveFailure failure) {
    switch (failure) {
        case SaveFailure::None:
            return {};
        case SaveFailure::DiskFull:
            return "save_failed_disk_full";
        case SaveFailure::ReadOnly:
            return "save_failed_read_only";
        case SaveFailure::Locked:
            return "save_failed_locked";
        case SaveFailure::NotAFile:
            return "save_failed_not_a_file";
        case SaveFailure::Unreadable:
            return "save_failed_unreadable";
        case SaveFailure::Other:
            return "save_failed_other";
        case SaveFailure::Refused:
            return "save_failed_refused";
    }
    return {};
}

void PreferenceStore::MarkSaveFailure(SaveFailure failure, std::filesystem::path folder) {
    if (saveFailure_ == SaveFailure::None && failure != SaveFailure::None) {
        saveFailure_ = failure;
        ++saveFailureSpell_;
        if (folder_.empty()) {
            folder_ = std::move(folder);
        }
    }
}

PreferenceStore& PlayerPrefs() {
    PreferenceStore* store = CurrentStore();
    return store != nullptr ? *store : DefaultStore();
}

void SetPlayerPrefs(PreferenceStore* store) {
    CurrentStore() = store;
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& folder,
                                                     const StoredKeys* keys) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        return NotKept(folder, ec ? ec.message() : std::string("not a folder"),
                       ec ? FailureOf(ec) : SaveFailure::NotAFile);
    }
    const std::filesystem::path file = folder / SqlitePreferenceStore::kFileName;
    if (const std::string kind = NotARegularFile(file); !kind.empty()) {
        // A folder (or a device, or a link) in the way: SQLite would fail or hang on it, and
        // it is nothing to move aside.
        return NotKept(folder, kind, SaveFailure::NotAFile);
    }

    if (std::filesystem::exists(file, ec) && access(file.c_str(), R_OK) != 0) {
        return NotKept(folder, "it cannot be read: " + std::string(std::strerror(errno)),
                       SaveFailure::Unreadable);
    }
    // A folder we cannot write may still hold saved progress: show it, keep nothing new.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return ReadOnlyCopy(folder, "the folder is not writable", SaveFailure::ReadOnly);
    }

    // SQLite would start a new database over a write-ahead log found without its database,
    // and the log's last writes with it.
    std::error_code ecWal;
    const bool orphanWal = !std::filesystem::exists(std::filesystem::symlink_status(file, ec)) &&
                           std::filesystem::file_size(file.string() + "-wal", ecWal) > 0 && !ecWal;
    auto opened =
        orphanWal
            ? SqlitePreferenceStore::OpenResult{nullptr, SqlitePreferenceStore::OpenStatus::Broken,
                                                "a write-ahead log without its database",
                                                SaveFailure::None}
            : SqlitePreferenceStore::Open(file);
    if (opened.status == SqlitePreferenceStore::OpenStatus::Broken) {
        std::string error;
        const std::filesystem::path moved = MoveAside(file, &error);
        if (moved.empty()) {
            return NotKept(folder,
                           "it is not a usable store (" + opened.reason +
                               ") and could not be moved aside: " + error,
                           SaveFailure::Other);
        }
        MemoryPreferenceStore salvage;
        SqlitePreferenceStore::Salvage(moved, salvage, keys);
        // What the player and the log are told of: the log itself when it was found alone.
        const std::filesystem::path kept = std::filesystem::exists(moved, ec)
                                               ? moved
                                               : std::filesystem::path(moved.string() + "-wal");
        Log("Preferences: " + file.string() + " is not a usable store (" + opened.reason +
            "); moved it to " + kept.string() + " and started a fresh one with the " +
            std::to_string(salvage.size()) + " records that could be read from it");
        opened = SqlitePreferenceStore::Open(file);
        if (!opened.store) {
            auto memory = NotKept(folder, opened.reason, opened.failure);
            salvage.CopyTo(*memory);
            memory->MarkMovedAside(kept, salvage.size());
            return memory;
        }
        if (!opened.store->Import(salvage)) {
            // Held like any value whose write failed, and written when the disk takes it.
            salvage.CopyTo(*opened.store);
        }
        opened.store->MarkMovedAside(kept, salvage.size());
    }
    if (!opened.store) {
        return ReadOnlyCopy(folder, opened.reason, opened.failure);
    }
    return std::move(opened.store);
}

std::string_view StoredBoolText(bool value) {
    return value ? "True" : "False";
}

std::optional<bool> ParseStoredBool(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        return true;
    }
    if (equalsIgnoringCase("false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace aq
