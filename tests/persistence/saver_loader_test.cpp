#include "persistence/saver_loader.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "support/temp_folder.hpp"

namespace aq {
namespace {

// Each test starts from a fresh installation.
class SaverLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { SetPlayerPrefs(&store_); }
    void TearDown() override { SetPlayerPrefs(nullptr); }
    MemoryPreferenceStore store_;
};

TEST_F(SaverLoaderTest, AFreshInstallationHasNoRecordsAndTheCallersHintDefault) {
    EXPECT_EQ(SaverLoader::GetStarsCount(1), -1);
    EXPECT_EQ(SaverLoader::GetRoadsCount(1), -1);
    EXPECT_EQ(SaverLoader::GetQuestions(4), 4);
    EXPECT_TRUE(SaverLoader::sounds());
    EXPECT_EQ(store_.size(), 0u);  // reading stores nothing
}

TEST_F(SaverLoaderTest, AStoredZeroIsAValueNotAbsence) {
    SaverLoader::SetQuestions(0);
    EXPECT_EQ(SaverLoader::GetQuestions(4), 0);
    EXPECT_EQ(store_.GetInt("QuestionsCount", -5), 0);
    SaverLoader::SetQuestions(7);
    EXPECT_EQ(SaverLoader::GetQuestions(4), 7);
}

TEST_F(SaverLoaderTest, AStoredHintCountIsReadAsStoredAndOnlyANegativeOneIsHeldToZero) {
    const struct {
        int stored;
        int read;
    } cases[] = {{-5, 0},    {INT32_MIN, 0}, {12, 12},
                 {999, 999}, {5000, 5000},   {INT32_MAX, INT32_MAX}};
    for (const auto& c : cases) {
        store_.SetInt(SaverLoader::kQuestionsKey, c.stored);
        EXPECT_EQ(SaverLoader::GetQuestions(4), c.read) << c.stored;
        // Reading never writes: the stored count stays what it was.
        EXPECT_EQ(store_.GetInt(SaverLoader::kQuestionsKey), c.stored);
    }
    // A count kept as text is no count.
    store_.SetString(SaverLoader::kQuestionsKey, "lots");
    EXPECT_EQ(SaverLoader::GetQuestions(4), 0);
}

TEST_F(SaverLoaderTest, AStarRecordNeverGoesDown) {
    SaverLoader::SetStarsCount(7, 1);
    SaverLoader::SetStarsCount(7, 1);
    SaverLoader::SetStarsCount(7, 0);
    SaverLoader::SetStarsCount(7, -1);
    EXPECT_EQ(SaverLoader::GetStarsCount(7), 1);
    EXPECT_EQ(store_.size(), 1u);

    // A record of 0 is a record: it can be raised, and is not the same as none.
    SaverLoader::SetStarsCount(8, 0);
    EXPECT_EQ(SaverLoader::GetStarsCount(8), 0);
    SaverLoader::SetStarsCount(8, 1);
    EXPECT_EQ(SaverLoader::GetStarsCount(8), 1);
    // Storing −1 on a level without a record stores nothing.
    SaverLoader::SetStarsCount(9, -1);
    EXPECT_FALSE(store_.HasKey("StarsInLevelCount9"));
}

TEST_F(SaverLoaderTest, KeysAreThePrefixAndTheDecimalLevelNumber) {
    SaverLoader::SetStarsCount(12, 1);
    EXPECT_EQ(store_.GetInt("StarsInLevelCount12", -1), 1);
    EXPECT_FALSE(store_.HasKey("StarsInLevelCount012"));
    EXPECT_EQ(SaverLoader::GetStarsCount(1), -1);  // not a prefix match
    EXPECT_EQ(SaverLoader::GetStarsCount(3048), -1);

    SaverLoader::SetRoadsCount(3048, 5);
    SaverLoader::SetRoadsCount(3048, 2);  // unconditional
    EXPECT_EQ(store_.GetInt("EndsInLevelCount3048"), 2);
    EXPECT_EQ(SaverLoader::GetRoadsCount(3048), 2);
}

TEST_F(SaverLoaderTest, SoundsReadsTheToggleText) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {
        {"True", true}, {"False", false}, {"false", false}, {" FALSE ", false},
        {"TRUE", true}, {"off", true},    {"", true},       {"0", true},
    };
    for (const auto& c : cases) {
        store_.SetString("Sounds", c.stored);
        EXPECT_EQ(SaverLoader::sounds(), c.expected) << "'" << c.stored << "'";
    }
    // "Sound" belongs to the sound switch, not to this toggle.
    store_.Clear();
    store_.SetString("Sound", "False");
    EXPECT_TRUE(SaverLoader::sounds());
}

TEST(SaverLoaderSqliteTest, AStarCountOutsideZeroToOneIsPutRightByTheNextCompletion) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "aq-saver-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    struct Case {
        std::int32_t stored;
        int afterCompletion;
    };
    const Case cases[] = {{2147483647, 1}, {2, 1}, {-5, 1}, {-2147483647 - 1, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            auto store = OpenPreferenceStore(dir);
            store->SetInt("StarsInLevelCount12", c.stored);
        }
        {
            auto store = OpenPreferenceStore(dir);
            SetPlayerPrefs(store.get());
            // Read as stored: any count from 0 up is a record.
            EXPECT_EQ(SaverLoader::GetStarsCount(12), c.stored);
            SaverLoader::SetStarsCount(12, 1);
            SetPlayerPrefs(nullptr);
        }
        auto store = OpenPreferenceStore(dir);
        EXPECT_EQ(store->GetInt("StarsInLevelCount12", -1), c.afterCompletion);
    }
    fs::remove_all(dir);
}

TEST(SaverLoaderSqliteTest, ProgressSurvivesARestart) {
    const TempFolder temp("saver");
    const std::filesystem::path& dir = temp.path();
    {
        auto store = OpenPreferenceStore(dir);
        SetPlayerPrefs(store.get());
        SaverLoader::SetQuestions(0);
        SaverLoader::SetStarsCount(12, 1);
        store->SetString("Sounds", "False");
        SetPlayerPrefs(nullptr);
    }
    auto store = OpenPreferenceStore(dir);
    SetPlayerPrefs(store.get());
    EXPECT_EQ(SaverLoader::GetQuestions(4), 0);
    EXPECT_EQ(SaverLoader::GetStarsCount(12), 1);
    EXPECT_EQ(SaverLoader::GetStarsCount(13), -1);
    EXPECT_FALSE(SaverLoader::sounds());
    SetPlayerPrefs(nullptr);
    store.reset();
}

}  // namespace
}  // namespace aq
