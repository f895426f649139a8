// A store that cannot be used as it is (damaged, of another layout, with triggers or a view, or
// a write-ahead log without its database) is kept aside untouched, and what can still be read
// of it starts the new store.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/store/sqlite_preference_store.hpp"
#include "platform/store/stored_keys.hpp"
#include "support/sqlite_exec.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;

// The keys a salvage may bring back: two plain names and the numbered StarsInLevelCount keys, with
// 3048 as the highest level used here. SomeoneElsesKey, which Progress writes, is not among them.
const StoredKeys kKeys{{"QuestionsCount", "Sound"}, {"StarsInLevelCount"}, 3048};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreSalvageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "aq-salvage-XXXXXX").string();
        // The six X's are replaced in place, so the string holds the folder's real name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path file() const { return dir_ / SqlitePreferenceStore::kFileName; }

    // What a player who completed `stars` levels has, plus a key the game never wrote.
    void Progress(int stars) {
        // Local to this method, so the store is closed before a test damages the file.
        auto store = OpenPreferenceStore(dir_);
        for (int level = 1; level <= stars; ++level) {
            store->SetInt("StarsInLevelCount" + std::to_string(level), 1);
        }
        store->SetInt("QuestionsCount", 7);
        store->SetString("Sound", "False");
        store->SetString("SomeoneElsesKey", "x");
    }
    void Exec(const std::string& sql) { aq::test::ExecOn(file(), sql); }
    int Stars(PreferenceStore& store, int upTo) {
        int n = 0;
        for (int level = 1; level <= upTo; ++level) {
            // The default of -1 keeps an absent level from counting; only a stored 1 does.
            n += store.GetInt("StarsInLevelCount" + std::to_string(level), -1) == 1 ? 1 : 0;
        }
        return n;
    }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            // Companions are left out, so a store kept with its log counts once.
            if (name.rfind("prefs.sqlite3.broken-", 0) == 0 &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
                found.push_back(e.path());
            }
        }
        return found;
    }

    fs::path dir_;
};

struct Damage {
    const char* what;
    const char* sql;
};

// Each case saves ten levels, changes the file behind the store's back and opens it with the key
// list. The old file must be kept byte for byte and the game's rows must reappear in a new store
// that can save.
TEST_F(StoreSalvageTest, WhatIsNotOursIsKeptAsideAndItsRowsReadIntoTheNewStore) {
    const Damage cases[] = {
        {"a newer version's extra column", "ALTER TABLE prefs ADD COLUMN since INTEGER"},
        {"a trigger that drops every save",
         "CREATE TRIGGER keep BEFORE INSERT ON prefs BEGIN SELECT RAISE(IGNORE); END;"
         "CREATE TRIGGER keep2 BEFORE UPDATE ON prefs BEGIN SELECT RAISE(IGNORE); END"},
        {"a trigger that wipes the stars",
         "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END"},
        {"a view", "CREATE VIEW v AS SELECT * FROM prefs"},
        {"another table beside ours", "CREATE TABLE other(x)"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder; the file kept by the previous one would otherwise
        // be counted again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_NO_FATAL_FAILURE(Progress(10));
        ASSERT_NO_FATAL_FAILURE(Exec(c.sql));
        // Read after the change and before the open, because the kept file must match the file as
        // the store found it.
        const std::string before = ReadAll(file());
        RecordingLogSink log;
        {
            auto store = OpenPreferenceStore(dir_, &kKeys);
            ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
            EXPECT_EQ(Stars(*store, 10), 10);
            EXPECT_EQ(store->GetInt("QuestionsCount"), 7);
            EXPECT_EQ(store->GetString("Sound"), "False");
            EXPECT_FALSE(store->HasKey("SomeoneElsesKey")) << "only the game's keys come back";
            // Ten stars, QuestionsCount and Sound make 12; the thirteenth row, SomeoneElsesKey, is
            // not counted.
            EXPECT_EQ(store->salvaged(), 12u);
            const auto kept = Kept();
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(store->movedAside(), kept[0]);
            EXPECT_EQ(ReadAll(kept[0]), before) << "the kept file is as it was found";
            // The new store is ours, and it saves.
            store->SetInt("StarsInLevelCount11", 1);
            // Writes over an existing key as well as a new one, since the triggers above act on
            // inserts or on updates. Had they come along, the count of 11 after the reopen would
            // be wrong.
            store->SetInt("StarsInLevelCount1", 1);
        }
        auto reopened = OpenPreferenceStore(dir_, &kKeys);
        // Nothing is moved aside this time, so the new file is accepted as the store's own.
        EXPECT_TRUE(reopened->movedAside().empty());
        EXPECT_EQ(Stars(*reopened, 11), 11);
        bool told = false;
        for (const std::string& line : log.lines()) {
            told = told || line.find("with the 12 records that could be read") != std::string::npos;
        }
        EXPECT_TRUE(told);
    }
}

TEST_F(StoreSalvageTest, OneDamagedPageLosesOnlyTheRowsOnIt) {
    ASSERT_NO_FATAL_FAILURE(Progress(3048));
    // Folds the log into the main file and empties it. Otherwise an intact copy of the damaged
    // page could still be read from the log.
    ASSERT_NO_FATAL_FAILURE(Exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    const auto size = fs::file_size(file());
    // With more than 20 pages of 4096 bytes, one page is a small share of the rows, which the
    // nine-tenths check below relies on.
    ASSERT_GT(size, 20u * 4096u);
    {
        // A page in the middle of the table, neither the header nor the schema.
        std::fstream f(file(), std::ios::binary | std::ios::in | std::ios::out);
        // Integer division lands on the start of a page: 102,400 bytes are 25 pages, half of that
        // is 12, and the offset is 49,152. The 4096 bytes written then cover that page exactly.
        f.seekp(static_cast<std::streamoff>((size / 4096 / 2) * 4096));
        for (int i = 0; i < 4096; ++i) {
            f.put(static_cast<char>(0x5A ^ i));
        }
    }
    auto store = OpenPreferenceStore(dir_, &kKeys);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    EXPECT_EQ(Kept().size(), 1u);
    const int stars = Stars(*store, 3048);
    EXPECT_LT(stars, 3048);
    // 3048 * 9 / 10 is 2743, so at least 2744 stars must come back.
    EXPECT_GT(stars, 3048 * 9 / 10) << "more than one page's rows were lost";
    // The 2 are QuestionsCount and Sound, which are expected to survive beside the stars.
    EXPECT_EQ(store->salvaged(), static_cast<std::size_t>(stars) + 2u);
}

TEST_F(StoreSalvageTest, AStoreFarLargerThanTheGamesValuesIsKeptAsideAndItsShortRowsRead) {
    // Progress stores an ordinary Sound first. The statement below replaces it with 10,485,760
    // zero bytes written as hex, which makes 20,971,520 characters.
    ASSERT_NO_FATAL_FAILURE(Progress(10));
    // Each lookup of a key near it would read the whole 20 MB row.
    ASSERT_NO_FATAL_FAILURE(
        Exec("INSERT OR REPLACE INTO prefs VALUES('Sound', 'text', "
             "replace(hex(zeroblob(10485760)), '00', 'xx'))"));
    // A steady clock is used because a change of the system time cannot move it. Only the open is
    // timed, not the making of the large row.
    const auto started = std::chrono::steady_clock::now();
    auto store = OpenPreferenceStore(dir_, &kKeys);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    EXPECT_EQ(Kept().size(), 1u);
    // The oversized row must not cost the short rows stored beside it.
    EXPECT_EQ(Stars(*store, 10), 10);
    EXPECT_EQ(store->GetInt("QuestionsCount"), 7);
    EXPECT_FALSE(store->HasKey("Sound")) << "the overlong value is damage, not a setting";
    EXPECT_LT(seconds, 5.0);
}

TEST_F(StoreSalvageTest, AWriteAheadLogWithoutItsDatabaseIsKeptAndRead) {
    // The store is used in a child that ends without closing it, because a clean close would
    // normally empty the log into the database.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = OpenPreferenceStore(dir_);
        for (int level = 1; level <= 7; ++level) {
            store->SetInt("StarsInLevelCount" + std::to_string(level), 1);
        }
        // Killed: the stars are in the write-ahead log only.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const fs::path wal = file().string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 0u);
    // The log is copied before the open below, which gives it another name.
    const std::string log = ReadAll(wal);
    fs::remove(file());
    // The -shm file is only an index over the log, which SQLite can build again, so removing it
    // loses no saved value.
    fs::remove(file().string() + "-shm");

    auto store = OpenPreferenceStore(dir_, &kKeys);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    EXPECT_EQ(Stars(*store, 7), 7);
    // Only the seven stars: unlike Progress, the child writes neither QuestionsCount nor Sound.
    EXPECT_EQ(store->salvaged(), 7u);
    // Kept as it was found, under the name the player is told.
    const fs::path kept = store->movedAside();
    EXPECT_EQ(kept.filename().string().rfind("prefs.sqlite3.broken-", 0), 0u) << kept;
    // With no database file to name, the reported path is that of the log itself.
    EXPECT_EQ(kept.string().substr(kept.string().size() - 4), "-wal");
    // Reading the rows out must leave the kept log as it was, byte for byte.
    EXPECT_EQ(ReadAll(kept), log);
}

}  // namespace
}  // namespace aq
