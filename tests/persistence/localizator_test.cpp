#include "persistence/localizator.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/base/text_cut.hpp"
#include "platform/engine/resources.hpp"

namespace aq {
namespace {

using Cells = std::vector<std::string>;

class LocalizatorTest : public ::testing::Test {
  protected:
    void SetUp() override { Localizator::ResetForTesting(); }
    void TearDown() override {
        Localizator::ResetForTesting();
        SetAssetsDir({});
    }

    static void Read(std::string table) {
        Localizator::csvFile = std::move(table);
        Localizator::FillArray();
    }

    // The languages of texts, in table order, each with its number of entries.
    static std::vector<std::pair<std::string, std::size_t>> Shape() {
        std::vector<std::pair<std::string, std::size_t>> shape;
        for (const auto& [language, entries] : Localizator::texts) {
            shape.emplace_back(language, entries.size());
        }
        return shape;
    }
};

TEST_F(LocalizatorTest, SplitsLinesIntoCells) {
    struct Case {
        std::string line;
        Cells cells;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {",a", {"", "a"}},
        {"a,", {"a"}},
        {",,", {"", ""}},
        {"", {}},
        {" a , b", {" a ", " b"}},
        // A carriage return ends the last cell and adds an empty one.
        {"a,b\r", {"a", "b", ""}},
        {"a,\r", {"a", ""}},
        {"\r", {""}},
        // Quoted cells lose their quotes; doubled quotes stay doubled until the grid.
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"\"\"word\"\"\"", {"\"\"word\"\""}},
        {"\"a\"\"b\"", {"a\"\"b"}},
        {"\"a\r\",b", {"a\r", "b"}},
        // A quoted empty cell is read as its two quote characters.
        {"x,\"\"", {"x", "\"\""}},
        // Unbalanced quotes: the cell closes where the rule can still close it.
        {"\"a\"b", {"a", "b"}},
        {"\"a,b", {"\"a", "b"}},
        {"\"a\"\"", {"a", "\""}},
        {"\"", {"\""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localizator::SplitCsvLine(c.line), c.cells) << "line '" << c.line << "'";
    }
}

TEST_F(LocalizatorTest, GridIsLinesOfCellsWithQuotesUndoubled) {
    const auto grid = Localizator::SplitCsvGrid("h,English\nid,\"\"\"Hi\"\"\"\nx,\"\",a\"\"b\n");
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[0], (Cells{"h", "English"}));
    EXPECT_EQ(grid[1], (Cells{"id", "\"Hi\""}));
    EXPECT_EQ(grid[2], (Cells{"x", "\"", "a\"b"}));
    EXPECT_TRUE(Localizator::SplitCsvGrid("").empty());
}

TEST_F(LocalizatorTest, HostileTablesCostMemoryByTheirContent) {
    // Widest line times line count would be 10,000 x 10,000 cells.
    const std::string commas = std::string(10000, ',') + "\n" + std::string(10000, '\n');
    const auto grid = Localizator::SplitCsvGrid(commas);
    ASSERT_EQ(grid.size(), 10001u);
    EXPECT_EQ(grid[0].size(), 10000u);
    EXPECT_TRUE(grid[1].empty());

    // A huge cell is cut, with an ellipsis, before any label can lay it out.
    Read("id,English\nhuge," + std::string(300000, 'w') + "\n");
    const std::string huge = Localizator::GetText("huge");
    EXPECT_LE(huge.size(), kMaxLabelTextBytes + 3);
    EXPECT_EQ(huge.substr(huge.size() - 3), "\u2026");
}

TEST_F(LocalizatorTest, LineEndsAndAMissingFinalLineFeedReadAsTheSameTable) {
    struct Case {
        const char* name;
        std::string table;
        std::vector<std::pair<std::string, std::size_t>> shape;
    };
    const Case cases[] = {
        {"final line feed",
         "id,English,Russian\nhello,Hi,Privet\n",
         {{"English", 1}, {"Russian", 1}}},
        // One row per line, whatever the line ends and the end of the file.
        {"no final line feed",
         "id,English,Russian\nhello,Hi,Privet",
         {{"English", 1}, {"Russian", 1}}},
        {"CR LF", "id,English,Russian\r\nhello,Hi,Privet\r\n", {{"English", 1}, {"Russian", 1}}},
        {"CR LF, no final line end",
         "id,English,Russian\r\nhello,Hi,Privet",
         {{"English", 1}, {"Russian", 1}}},
        {"header only", "id,English\n", {{"English", 0}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        Localizator::ResetForTesting();
        Read(c.table);
        EXPECT_EQ(Shape(), c.shape) << c.name;
    }

    Localizator::ResetForTesting();
    Read("id,English,Russian\r\nhello,Hi,Privet\r\n");
    Localizator::SetSystemLanguage("Russian");
    EXPECT_EQ(Localizator::GetText("hello"), "Privet");
    Localizator::SetSystemLanguage("English");
    EXPECT_EQ(Localizator::GetText("hello"), "Hi");
    EXPECT_EQ(Localizator::Problem(), std::nullopt);
}

TEST_F(LocalizatorTest, FallsBackToEnglishOnlyWhenTheLanguageHasNoColumn) {
    // German lacks "bye" (a short row); "only_de" has no English text.
    Read(
        "id,English,Russian,German\n"
        "hello,Hi,Privet,Hallo\n"
        "bye,Bye,Poka\n"
        "only_de,,,Nur\n");
    struct Case {
        const char* language;
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"English", "hello", "Hi"}, {"Russian", "hello", "Privet"}, {"German", "hello", "Hallo"},
        {"German", "bye", ""},      {"French", "bye", "Bye"},       {"French", "only_de", ""},
        {"Unknown", "hello", "Hi"}, {"English", "missing", ""},     {"German", "missing", ""},
        {"german", "hello", "Hi"},
    };
    for (const Case& c : cases) {
        Localizator::SetSystemLanguage(c.language);
        EXPECT_EQ(Localizator::GetText(c.id), c.text) << c.language << " " << c.id;
    }
    EXPECT_FALSE(Localizator::texts.Find("German")->Contains("bye"));
}

TEST_F(LocalizatorTest, WithoutEnglishAnotherLanguageGivesNothing) {
    Read("id,Russian\nhello,Privet\n");
    Localizator::SetSystemLanguage("French");
    EXPECT_EQ(Localizator::GetText("hello"), "");
}

TEST_F(LocalizatorTest, DefaultLanguageIsEnglish) {
    Read("id,Russian,English\nhello,Privet,Hi\n");
    EXPECT_EQ(Localizator::SystemLanguage(), "English");
    EXPECT_EQ(Localizator::GetText("hello"), "Hi");
}

TEST_F(LocalizatorTest, MalformedEntriesAreSkippedAndTheRestIsRead) {
    RecordingLogSink log;
    Read(
        "id,English,Russian,English\n"
        "hello,Hi,Privet,Hey\n"
        "\n"
        "hello,Again,Snova\n"
        "bye,Bye,Poka,See you,extra\n");
    EXPECT_EQ(Shape(),
              (std::vector<std::pair<std::string, std::size_t>>{{"English", 2}, {"Russian", 2}}));
    EXPECT_EQ(*Localizator::texts.Find("English")->Find("hello"), "Hi");
    EXPECT_EQ(*Localizator::texts.Find("Russian")->Find("bye"), "Poka");
    EXPECT_TRUE(log.Contains("Languages: language \"English\" repeated in column 4"));
    EXPECT_TRUE(log.Contains("Languages: line 3 has no cells"));
    EXPECT_TRUE(log.Contains("Languages: text id \"hello\" repeated on line 4"));
    EXPECT_TRUE(log.Contains("Languages: column 5 has no language name"));
}

TEST_F(LocalizatorTest, AWarningATableRepeatsIsLoggedAFewTimesAndCounted) {
    RecordingLogSink log;
    std::string table = "id,English\nhello,Hi" + std::string(100000, ',') + "\n";
    for (int i = 0; i < 1000; ++i) {
        table += "hello,Again\n\n";
    }
    Read(table);
    EXPECT_EQ(*Localizator::texts.Find("English")->Find("hello"), "Hi");
    const auto lines = log.lines();
    EXPECT_LE(lines.size(), 3u * (RepeatedWarning::kShown + 1));
    EXPECT_TRUE(log.Contains("Languages: column 3 has no language name"));
    EXPECT_TRUE(log.Contains("99996 more: Languages: columns with no language name"));
    EXPECT_TRUE(log.Contains("997 more: Languages: text ids repeated"));
    EXPECT_TRUE(log.Contains("997 more: Languages: lines with no cells"));
}

TEST_F(LocalizatorTest, TableIsReadOncePerRun) {
    Read("id,English\nhello,Hi\n");
    Read("id,English\nhello,Changed\n");
    EXPECT_EQ(Localizator::GetText("hello"), "Hi");
}

TEST_F(LocalizatorTest, LookupBeforeAnyLoadLeavesTheTableEmptyForTheRun) {
    EXPECT_EQ(Localizator::GetText("level_complete"), "");
    SetAssetsDir(AQ_SOURCE_DIR "/assets");
    Localizator localizator;
    EXPECT_TRUE(Localizator::csvFile.has_value());
    EXPECT_TRUE(Localizator::texts.empty());
    EXPECT_EQ(Localizator::GetText("level_complete"), "");
}

TEST_F(LocalizatorTest, CreationLoadsTheLanguagesResource) {
    const auto dir = std::filesystem::path(AQ_BINARY_DIR) / "localizator_test_assets";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Languages.csv", std::ios::binary) << "id,English\nhello,Hi\n";
    SetAssetsDir(dir);

    Localizator first;
    EXPECT_EQ(Localizator::GetText("hello"), "Hi");

    // A later object loads the resource again but does not read it again.
    std::ofstream(dir / "Languages.csv", std::ios::binary) << "id,English\nhello,Changed\n";
    Localizator second;
    EXPECT_EQ(Localizator::csvFile, "id,English\nhello,Changed\n");
    EXPECT_EQ(Localizator::GetText("hello"), "Hi");
    std::filesystem::remove_all(dir);
}

TEST_F(LocalizatorTest, MissingResourceGivesEmptyTexts) {
    const auto dir = std::filesystem::path(AQ_BINARY_DIR) / "localizator_test_no_assets";
    std::filesystem::create_directories(dir);
    SetAssetsDir(dir);
    Localizator localizator;
    EXPECT_FALSE(Localizator::csvFile.has_value());
    EXPECT_TRUE(Localizator::texts.empty());
    EXPECT_EQ(Localizator::GetText("hello"), "");
    EXPECT_EQ(Localizator::Problem().value_or(""),
              "assets/Languages.csv: expected the table of interface texts (it is missing)");
    std::filesystem::remove_all(dir);
}

TEST_F(LocalizatorTest, AnUnusableTableIsAProblemNamingTheFile) {
    for (const char* table : {"", "\n\n", "id,Russian\nhello,Privet\n", "id,English\n"}) {
        Localizator::ResetForTesting();
        Read(table);
        const std::string problem = Localizator::Problem().value_or("");
        EXPECT_EQ(problem.rfind("assets/Languages.csv: ", 0), 0u) << "'" << table << "'";
    }
}

}  // namespace
}  // namespace aq
