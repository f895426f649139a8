// The preference store reading what it finds on disk. With an even first byte the rest is the
// file prefs.sqlite3 itself; with an odd one it is rows of a well-formed store, each a key, a
// kind and a value of any SQLite type, written past the store as another program could.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/store/sqlite_preference_store.hpp"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps fuzzers running side by side out of each other's stores. The
// path is worked out once and reused for each input.
const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("aq-fuzz-prefs-" + std::to_string(getpid()));
    return folder;
}

// Asks for the same key as a number and as a text, so whatever its row holds, at least one reader
// meets a kind it did not ask for.
void ReadBack(aq::PreferenceStore& store, const std::string& key) {
    (void)store.HasKey(key);
    (void)store.GetInt(key, -1);
    (void)store.GetString(key, "none");
    // Writes after reading, to exercise a store whose contents may be damaged; 4 is written when
    // the key is missing.
    store.SetInt("QuestionsCount", store.GetInt("QuestionsCount", 4));
}

// Rows from the bytes: [key length][key][kind byte][type byte][value length][value]...
void WriteRows(const uint8_t* data, size_t size, sqlite3* db) {
    // For example the bytes 1, 'a', 0, 0, 2, 'x', 'y' give the key "a", the kind "int" and, on a
    // little-endian machine, the integer 0x7978, which is 31096.
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                       &insert, nullptr);
    size_t i = 0;
    auto take = [&](size_t n) {
        // Lengths are cut to what is left. The index never passes size, so the subtraction cannot
        // wrap around.
        n = std::min(n, size - i);
        const std::string out(reinterpret_cast<const char*>(data) + i, n);
        i += n;
        return out;
    };
    while (i + 3 < size) {
        const std::string key = take(data[i++] % 32);
        // The key may have used up the input; the kind, type and length bytes read next need three
        // more.
        if (i + 3 > size) {
            break;
        }
        const char* kind = (data[i++] % 2) == 0 ? "int" : "text";
        const uint8_t type = data[i++];
        const std::string value = take(data[i++] % 64);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, kind, -1, SQLITE_STATIC);
        int64_t number = 0;
        // Up to 8 bytes are used and missing ones stay zero, so an empty value gives 0.
        std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
        // The type is drawn independently of the kind, so a row marked "int" can hold a text or a
        // blob.
        switch (type % 4) {
            case 0:
                sqlite3_bind_int64(insert, 3, number);
                break;
            case 1:
                // The factor reaches huge values: a number of 1000000000 already overflows to
                // infinity.
                sqlite3_bind_double(insert, 3, static_cast<double>(number) * 1e300);
                break;
            case 2:
                sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
        }
        // The result is ignored, so a row that SQLite refuses is skipped. The reset is needed
        // before the statement can take new bindings.
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::error_code ec;
    // Leftovers of an earlier input would change the outcome of this one; the error code keeps a
    // missing folder from throwing.
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    const fs::path file = Folder() / aq::SqlitePreferenceStore::kFileName;
    std::string key = "StarsInLevelCount1";
    if (data[0] % 2 == 0) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the store opens the file.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    } else {
        aq::OpenPreferenceStore(Folder());  // a fresh, well-formed store
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
            WriteRows(data + 1, size - 1, db);
        }
        // Called after a failed open too, since SQLite usually hands out a handle even then.
        sqlite3_close(db);
        // Byte 0 chose the mode and byte 1 is the first key's length, so the key starts at byte 2,
        // cut as in WriteRows.
        if (size > 2) {
            // The key of the first row, present or not.
            key.assign(reinterpret_cast<const char*>(data) + 2,
                       std::min<size_t>(data[1] % 32, size - 2));
        }
    }
    {
        // The inner block closes this store before the file is opened again read-only.
        auto store = aq::OpenPreferenceStore(Folder());
        ReadBack(*store, key);
    }
    // Without a store in the result the copy is skipped: a refused file is an accepted outcome.
    if (auto readOnly = aq::SqlitePreferenceStore::OpenReadOnly(file); readOnly.store) {
        aq::MemoryPreferenceStore copy;
        readOnly.store->CopyTo(copy);
    }
    fs::remove_all(Folder(), ec);
    return 0;
}
