// The level of the day's record: one value per last day solved, the best kept unless beaten,
// never replaced by an earlier day, and a damaged value read as no record.

#include "persistence/day_record.hpp"

#include <gtest/gtest.h>

#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"

namespace aq {
namespace {

class DayRecordTest : public ::testing::Test {
  protected:
    void SetUp() override { SetPlayerPrefs(&store_); }
    void TearDown() override { SetPlayerPrefs(nullptr); }
    std::string Stored() const { return store_.GetString(DayRecord::kKey); }
    MemoryPreferenceStore store_;
};

constexpr CivilDate kDay{2027, 1, 2};
constexpr CivilDate kNextDay{2027, 1, 3};

TEST_F(DayRecordTest, TheBestIsKeptUntilBeatenAndTheFewestMarkOnceEarned) {
    EXPECT_FALSE(DayRecord::Last());
    EXPECT_TRUE(DayRecord::Record(kDay, 131, 124));
    EXPECT_EQ(Stored(), "2027-01-02 131 0");
    EXPECT_FALSE(DayRecord::Record(kDay, 140, 124)) << "a worse solve writes nothing";
    EXPECT_EQ(Stored(), "2027-01-02 131 0");
    EXPECT_TRUE(DayRecord::Record(kDay, 124, 124));
    EXPECT_EQ(Stored(), "2027-01-02 124 1");
    EXPECT_FALSE(DayRecord::Record(kDay, -1, 124)) << "a hinted solve adds nothing to a record";
    EXPECT_EQ(Stored(), "2027-01-02 124 1");
    const auto record = DayRecord::Of(kDay);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bestTurns, 124);
    EXPECT_TRUE(record->solvedInFewest);
    EXPECT_FALSE(DayRecord::Of(kNextDay));
}

TEST_F(DayRecordTest, ANewDayReplacesTheLastAndAnEarlierOneNever) {
    ASSERT_TRUE(DayRecord::Record(kDay, 124, 124));
    EXPECT_TRUE(DayRecord::Record(kNextDay, -1, 80)) << "a hinted solve still earns the star";
    EXPECT_EQ(Stored(), "2027-01-03 -1 0");
    EXPECT_TRUE(DayRecord::Of(kNextDay));
    EXPECT_FALSE(DayRecord::Of(kDay));
    // A clock put back does not wipe the later day.
    EXPECT_FALSE(DayRecord::Record(kDay, 100, 124));
    EXPECT_EQ(Stored(), "2027-01-03 -1 0");
}

TEST_F(DayRecordTest, AValueThatIsNoRecordReadsAsNoneAndIsReplacedByASolve) {
    for (const char* bad :
         {"", "2027-01-02", "2027-01-02 131", "2027-01-02 131 2", "2027-02-30 131 0",
          "2027-01-02 -5 0", "2027-01-02 1x 0", "2027-01-02  131 0", "2027-01-02 131 0 "}) {
        store_.SetString(DayRecord::kKey, bad);
        EXPECT_FALSE(DayRecord::Last()) << '"' << bad << '"';
    }
    store_.SetInt(DayRecord::kKey, 7);
    EXPECT_FALSE(DayRecord::Last()) << "a number where the text belongs";
    EXPECT_TRUE(DayRecord::Record(kDay, 90, 80));
    EXPECT_EQ(Stored(), "2027-01-02 90 0");
}

}  // namespace
}  // namespace aq
