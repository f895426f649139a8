#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tools/cli_runner.hpp"
#include "platform/store/sqlite_preference_store.hpp"
#include "support/temp_folder.hpp"

namespace aq {
namespace {

using testing_cli::RunCli;

class CliPlayTest : public ::testing::Test {
  protected:
    std::unique_ptr<SqlitePreferenceStore> Store() {
        auto opened = SqlitePreferenceStore::OpenReadOnly(dir_ / SqlitePreferenceStore::kFileName);
        EXPECT_EQ(opened.status, SqlitePreferenceStore::OpenStatus::Ok) << opened.reason;
        return std::move(opened.store);
    }

    TempFolder temp_{"cli-play"};
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(CliPlayTest, SolvesALevelByTapsAndKeepsTheStar) {
    const auto r = RunCli({"play", "--level", "12", "--data-dir", dir_.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("start level 12: 5 x ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("hints left 4, completed yes\n"), std::string::npos) << r.out;
    auto store = Store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("StarsInLevelCount12", -1), 1);
    EXPECT_EQ(store->GetInt("QuestionsCount", -1), 4);
}

TEST_F(CliPlayTest, WithHintsSpendsHintsFirst) {
    const auto r = RunCli(
        {"play", "--level", "1", "--data-dir", dir_.string(), "--hints", "--size", "1080x2160"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\nhint: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("completed yes\n"), std::string::npos) << r.out;
    auto store = Store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("StarsInLevelCount1", -1), 1);
    EXPECT_LT(store->GetInt("QuestionsCount", -1), 4);
    EXPECT_GE(store->GetInt("QuestionsCount", -1), 0);
}

// Windows wider than 3:4 play in the phone-shaped stage, where level 300 keeps a field of many
// rows; a portrait tablet plays whole, with the rows of its own screen.
TEST_F(CliPlayTest, WideWindowsKeepTheirRowsInTheStage) {
    const struct {
        const char* size;
        int fewestRows;
    } shapes[] = {{"1600x900", 7}, {"1280x720", 7}, {"2400x1080", 7}, {"1000x1000", 7}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.size);
        const auto r = RunCli({"play", "--level", "300", "--size", shape.size, "--data-dir",
                               (dir_ / shape.size).string()});
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        int columns = 0;
        int rows = 0;
        ASSERT_EQ(std::sscanf(r.out.c_str(), "start level 300: %d x %d field", &columns, &rows), 2)
            << r.out;
        EXPECT_EQ(columns, 11);
        EXPECT_GE(rows, shape.fewestRows);
        EXPECT_NE(r.out.find("completed yes\n"), std::string::npos) << r.out;
    }
}

TEST_F(CliPlayTest, ProgressThatCannotBeSavedIsNoSuccess) {
    std::filesystem::create_directory(dir_ / SqlitePreferenceStore::kFileName);
    const auto r = RunCli({"play", "--level", "12", "--data-dir", dir_.string()});
    EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
    EXPECT_NE(r.err.find("progress not saved: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir_.string()), std::string::npos) << r.err;
}

TEST_F(CliPlayTest, ADamagedStoreIsToldWithTheKeptFile) {
    std::ofstream(dir_ / SqlitePreferenceStore::kFileName) << "not a database at all";
    const auto r = RunCli({"play", "--level", "12", "--data-dir", dir_.string()});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("damaged; it is kept as " + (dir_ / "prefs.sqlite3.broken-").string()),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Store()->GetInt("StarsInLevelCount12", -1), 1);
}

TEST_F(CliPlayTest, BadArgumentsAreUsageErrors) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"play"},
                                               {"play", "--level", "0"},
                                               {"play", "--level", "3", "--size", "big"},
                                               {"play", "--level", "3", "--size", "20x20"},
                                               {"play", "--level", "3", "extra"}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.size() << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// The level picture shows the decoys the game puts in the cells the network leaves empty.
TEST(CliLevelDecoysTest, EveryCellOfALevelHoldsPipes) {
    const auto r = RunCli({"level", "200", "--height", "13", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto field = nlohmann::json::parse(r.out);
    for (const auto& cell : field["cells"]) {
        EXPECT_NE(cell["type"], "EMPTY") << cell.dump();
        EXPECT_FALSE(cell["pipes"].empty()) << cell.dump();
    }
    EXPECT_EQ(RunCli({"level", "200", "--height", "13", "--json"}).out, r.out);
}

}  // namespace
}  // namespace aq
