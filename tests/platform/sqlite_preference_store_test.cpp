#include "platform/store/sqlite_preference_store.hpp"
#include "support/sqlite_exec.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "support/temp_folder.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    // The read-only check leaves the folder unwritable; it is made writable again for removal.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
    }

    fs::path file() const { return dir_ / "prefs.sqlite3"; }

    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().rfind("prefs.sqlite3.broken-", 0) == 0) {
                found.push_back(e.path());
            }
        }
        return found;
    }

    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs SQL straight on the file, as another tool would.
    void Exec(const std::string& sql) { aq::test::ExecOn(file(), sql); }

    TempFolder temp_{"prefs"};
    const fs::path dir_ = temp_.path();
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveAReopen) {
    {
        auto store = OpenPreferenceStore(dir_);
        store->SetInt("QuestionsCount", 0);
        store->SetInt("StarsInLevelCount12", 1);
        store->SetInt("big", std::numeric_limits<std::int32_t>::min());
        store->SetString("Sound", "False");
        store->SetString("empty", "");
        store->SetInt("changed", 1);
        store->SetString("changed", "now text");
    }
    auto store = OpenPreferenceStore(dir_);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    EXPECT_EQ(store->GetInt("QuestionsCount", 4), 0);
    EXPECT_EQ(store->GetInt("StarsInLevelCount12", -1), 1);
    EXPECT_EQ(store->GetInt("big"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetString("Sound"), "False");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "dflt"), "");
    EXPECT_EQ(store->GetString("changed"), "now text");
    EXPECT_FALSE(store->HasKey("StarsInLevelCount1"));
    EXPECT_EQ(store->GetInt("StarsInLevelCount1", -1), -1);
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(SqlitePreferenceStoreTest, AWriteSurvivesTheGameBeingKilled) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = OpenPreferenceStore(dir_);
        store->SetInt("StarsInLevelCount3", 1);
        // No destructors, no close: as if the game were killed right after the write.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(OpenPreferenceStore(dir_)->GetInt("StarsInLevelCount3", -1), 1);
}

TEST_F(SqlitePreferenceStoreTest, UsesTheDocumentedTableAndWal) {
    {
        auto store = OpenPreferenceStore(dir_);
        store->SetInt("n", 7);
        store->SetString("t", "x");
        // Committed at once: another connection sees the rows while the store is open.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT key, kind, typeof(value), value FROM prefs "
                                     "ORDER BY key",
                                     -1, &stmt, nullptr),
                  SQLITE_OK);
        std::vector<std::string> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < 4; ++i) {
                row += reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                row += i < 3 ? "|" : "";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        EXPECT_EQ(rows, (std::vector<std::string>{"n|int|integer|7", "t|text|text|x"}));
    }
    // The table refuses a kind the store does not know.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    EXPECT_NE(
        sqlite3_exec(db, "INSERT INTO prefs VALUES('k','real',1.5)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SqlitePreferenceStoreTest, AKeyReadWithTheOtherKindGivesZeroOrEmpty) {
    auto store = OpenPreferenceStore(dir_);
    store->SetInt("number", 42);
    store->SetString("text", "42");
    EXPECT_EQ(store->GetString("number", "dflt"), "");
    EXPECT_EQ(store->GetInt("text", 5), 0);
    EXPECT_EQ(store->GetInt("number", 5), 42);
    EXPECT_EQ(store->GetString("text", "dflt"), "42");
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesAreDataNotSql) {
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "a'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "percent % underscore _ backslash \\",
        std::string("nul\0inside", 10),
        "Привет",
        "",
    };
    {
        auto store = OpenPreferenceStore(dir_);
        int i = 0;
        for (const std::string& k : keys) {
            store->SetInt(k, ++i);
            store->SetString(k + "/text", k);
        }
        // A key that matches others only under LIKE or a broken quote must stay absent.
        EXPECT_FALSE(store->HasKey("x"));
        EXPECT_FALSE(store->HasKey("%"));
    }
    auto store = OpenPreferenceStore(dir_);
    int i = 0;
    for (const std::string& k : keys) {
        EXPECT_EQ(store->GetInt(k), ++i) << k;
        EXPECT_EQ(store->GetString(k + "/text"), k) << k;
    }
    EXPECT_FALSE(store->HasKey("nul"));
}

TEST_F(SqlitePreferenceStoreTest, AGarbageFileIsMovedAsideUntouched) {
    std::string garbage = "this is not a database\n";
    for (int i = 0; i < 300; ++i) {
        garbage += static_cast<char>((i * 37) & 0xff);
    }
    {
        std::ofstream out(file(), std::ios::binary);
        out << garbage;
    }
    {
        std::ofstream out(file().string() + "-wal", std::ios::binary);
        out << "wal bytes";
    }
    RecordingLogSink log;
    auto store = OpenPreferenceStore(dir_);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    store->SetInt("QuestionsCount", 4);
    EXPECT_EQ(store->GetInt("QuestionsCount"), 4);

    const auto broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 2u);  // the file and its -wal companion
    fs::path moved;
    for (const auto& p : broken) {
        if (p.string().size() < 4 || p.string().substr(p.string().size() - 4) != "-wal") {
            moved = p;
        }
    }
    EXPECT_EQ(ReadAll(moved), garbage);
    EXPECT_EQ(ReadAll(moved.string() + "-wal"), "wal bytes");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(moved.string()), std::string::npos) << log.lines()[0];

    // The fresh file is a real store.
    store.reset();
    EXPECT_EQ(OpenPreferenceStore(dir_)->GetInt("QuestionsCount"), 4);
}

TEST_F(SqlitePreferenceStoreTest, ADatabaseOfAnotherLayoutIsMovedAside) {
    const char* schemas[] = {
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)",
        "CREATE TABLE scores(player TEXT, points INTEGER)",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        ASSERT_NO_FATAL_FAILURE(Exec(schema));
        auto store = OpenPreferenceStore(dir_);
        ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
        store->SetInt("k", 1);
        EXPECT_EQ(store->GetInt("k"), 1);
        store.reset();
        ASSERT_FALSE(BrokenFiles().empty());
        for (const auto& p : BrokenFiles()) {
            fs::remove(p);
        }
        fs::remove(file());
    }
}

TEST_F(SqlitePreferenceStoreTest, ACorruptDatabaseIsMovedAside) {
    {
        auto store = OpenPreferenceStore(dir_);
        for (int i = 0; i < 200; ++i) {
            store->SetString("key" + std::to_string(i), std::string(50, 'v'));
        }
    }
    // Keep the header, scribble over the schema page and what follows.
    {
        std::fstream f(file(), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(100);
        for (int i = 0; i < 8000; ++i) {
            f.put(static_cast<char>(0xA5 ^ i));
        }
    }
    const std::string corrupt = ReadAll(file());
    auto store = OpenPreferenceStore(dir_);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetInt("k"), 1);
    const auto broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(ReadAll(broken[0]), corrupt);
    // The player is told, with the name of the kept file; the fresh store saves.
    EXPECT_EQ(store->movedAside(), broken[0]);
    EXPECT_EQ(store->saveFailure(), SaveFailure::None);
}

TEST_F(SqlitePreferenceStoreTest, TheStoreIsReadableByItsOwnerOnly) {
    auto store = OpenPreferenceStore(dir_);
    store->SetInt("StarsInLevelCount1", 1);
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"}) {
        EXPECT_EQ(fs::status(dir_ / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
}

TEST_F(SqlitePreferenceStoreTest, AFolderWhereTheStoreGoesPlaysOnAndSaysWhy) {
    fs::create_directory(file());
    auto store = OpenPreferenceStore(dir_);
    ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    EXPECT_EQ(store->saveFailure(), SaveFailure::NotAFile);
    EXPECT_EQ(store->folder(), dir_);
    store->SetInt("StarsInLevelCount1", 1);
    EXPECT_EQ(store->GetInt("StarsInLevelCount1"), 1);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(SqlitePreferenceStoreTest, EveryCommittedWriteIsAnnouncedOnce) {
    auto store = OpenPreferenceStore(dir_);
    std::vector<std::string> committed;
    store->onCommitted.AddListener([&](std::string_view key) {
        committed.emplace_back(key);
        // Announced after the commit: a mirror that reads the file finds the value.
        EXPECT_TRUE(OpenPreferenceStore(dir_)->HasKey(key));
    });
    store->SetInt("a", 1);
    store->SetString("b", "x");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("c", 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(committed, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store->saveFailure(), SaveFailure::Locked);
}

// After a crash the last commits are in the write-ahead log only; a folder that cannot be
// written must still show them.
TEST_F(SqlitePreferenceStoreTest, AReadOnlyOpenReadsTheWriteAheadLog) {
    auto writer = OpenPreferenceStore(dir_);
    writer->SetInt("StarsInLevelCount7", 1);
    writer->SetInt("QuestionsCount", 9);
    ASSERT_GT(fs::file_size(dir_ / "prefs.sqlite3-wal"), 0u);
    auto reader = SqlitePreferenceStore::OpenReadOnly(file());
    ASSERT_NE(reader.store, nullptr) << reader.reason;
    EXPECT_EQ(reader.store->GetInt("StarsInLevelCount7"), 1);
    EXPECT_EQ(reader.store->GetInt("QuestionsCount"), 9);
}

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotBeCreatedPlaysOnInMemory) {
    // A path under a regular file fails for every user, root included.
    { std::ofstream(dir_ / "plain-file") << "x"; }
    RecordingLogSink log;
    auto store = OpenPreferenceStore(dir_ / "plain-file" / "aqueduct");
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    store->SetInt("QuestionsCount", 3);
    EXPECT_EQ(store->GetInt("QuestionsCount"), 3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("without saving progress"), std::string::npos);
}

// What the store made of a folder it may not write, told by a child process that could not
// write it: root writes through folder permissions, so as root the child first becomes the
// unprivileged user "nobody", to whom the folder and its files are handed.
struct ReadOnlyRun {
    std::string cannot;  // why the run was impossible; empty when it ran
    bool memoryStore = false;
    int kept = -1;
    int setForTheRun = -1;
    std::vector<std::string> log;
};

// The child's half: `out` receives one line per result.
[[noreturn]] void RunInReadOnlyFolder(const fs::path& dir, int out) {
    const auto say = [out](const std::string& line) {
        const std::string text = line + "\n";
        (void)!write(out, text.data(), text.size());
    };
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        std::error_code ec;
        bool handed = chown(dir.c_str(), uid, gid) == 0;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            handed = handed && chown(e.path().c_str(), uid, gid) == 0;
        }
        if (!handed || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            say(std::string("cannot: root cannot become an unprivileged user: ") +
                std::strerror(errno));
            _exit(0);
        }
    }
    if (chmod(dir.c_str(), S_IRUSR | S_IXUSR) != 0 || access(dir.c_str(), W_OK) == 0) {
        say("cannot: " + dir.string() + " stays writable (or unreachable) for this user");
        _exit(0);
    }
    RecordingLogSink log;
    auto store = OpenPreferenceStore(dir);
    say("memory " + std::to_string(dynamic_cast<MemoryPreferenceStore*>(store.get()) != nullptr));
    say("kept " + std::to_string(store->GetInt("StarsInLevelCount1", -1)));
    store->SetInt("StarsInLevelCount2", 1);
    say("set " + std::to_string(store->GetInt("StarsInLevelCount2", -1)));
    store.reset();
    for (const std::string& line : log.lines()) {
        say("log " + line);
    }
    _exit(0);
}

ReadOnlyRun ReadOnlyFolderRun(const fs::path& dir) {
    ReadOnlyRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        run.cannot = "no pipe";
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RunInReadOnlyFolder(dir, fds[1]);
    }
    close(fds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !WIFEXITED(status)) {
        run.cannot = "the child process did not finish";
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string word = line.substr(0, line.find(' '));
        const std::string rest = line.substr(std::min(line.size(), word.size() + 1));
        if (word == "cannot:") {
            run.cannot = rest;
        } else if (word == "memory") {
            run.memoryStore = rest == "1";
        } else if (word == "kept") {
            run.kept = std::stoi(rest);
        } else if (word == "set") {
            run.setForTheRun = std::stoi(rest);
        } else if (word == "log") {
            run.log.push_back(rest);
        }
    }
    return run;
}

TEST_F(SqlitePreferenceStoreTest, AReadOnlyFolderKeepsWhatWasSavedButWritesNothing) {
    {
        auto store = OpenPreferenceStore(dir_);
        store->SetInt("StarsInLevelCount1", 1);
    }
    const std::string before = ReadAll(file());
    const ReadOnlyRun run = ReadOnlyFolderRun(dir_);
    if (!run.cannot.empty()) {
        GTEST_SKIP() << "NOT RUN: no read-only folder can be made here: " << run.cannot;
    }
    EXPECT_TRUE(run.memoryStore);
    EXPECT_EQ(run.kept, 1);
    EXPECT_EQ(run.setForTheRun, 1);
    ASSERT_EQ(run.log.size(), 1u);
    EXPECT_NE(run.log[0].find("without saving progress"), std::string::npos);
    EXPECT_EQ(ReadAll(file()), before);
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(SqlitePreferenceStoreTest, AFailedWriteIsLoggedAndKeptForTheRun) {
    auto store = OpenPreferenceStore(dir_);
    store->SetInt("k", 1);
    // Another program locks the file for writing for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    RecordingLogSink log;
    store->SetInt("k", 2);
    EXPECT_EQ(store->GetInt("k"), 2);
    EXPECT_EQ(log.lines().size(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The next write of the key reaches the file again.
    store->SetInt("k", 3);
    store.reset();
    EXPECT_EQ(OpenPreferenceStore(dir_)->GetInt("k"), 3);
}

}  // namespace
}  // namespace aq
