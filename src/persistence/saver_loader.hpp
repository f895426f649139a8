#pragma once
// Saved progress: the hint count and each level's star record in the preference store.
// Static operations over PlayerPrefs(); nothing is cached, so every read sees the store.

#include <string>

namespace aq {

class SaverLoader {
  public:
    SaverLoader() = delete;

    // The stored hint count, or `_default` when none has been stored. A negative count or one
    // kept as text (a damaged or edited file) reads as 0, and is logged; any other count is
    // read as stored.
    static int GetQuestions(int _default);
    static void SetQuestions(int value);

    // −1 when the level has no record; any value from 0 up unlocks the next level, 1 shows
    // a star.
    static int GetStarsCount(int levelNumber);
    // Stores `value` only when it is more than the stored count: a record never goes down.
    // A stored count above 1, which the game never writes, is put right by a completion (1).
    static void SetStarsCount(int levelNumber, int value);

    // The fewest turns the level was solved in without a hint; -1 when never.
    static int GetBestTurns(int levelNumber);
    // Whether the level was once solved, without a hint, in the fewest turns its field needed.
    static bool SolvedInFewest(int levelNumber);
    // A solve without a hint: stores `turns` only when it beats the stored best, and marks the
    // level once `turns` is no more than `fewest`. True when the best was stored.
    static bool RecordTurns(int levelNumber, int turns, int fewest);

    static int GetRoadsCount(int levelNumber);
    static void SetRoadsCount(int levelNumber, int value);

    // The menu's sound toggle ("Sounds"): true when never stored, and also when the stored
    // text is not a boolean, since sound on is what a fresh installation has.
    static bool sounds();

    // The keys, for the screens that show what is stored and for tests.
    static std::string StarsKey(int levelNumber);
    static std::string RoadsKey(int levelNumber);
    static std::string BestTurnsKey(int levelNumber);
    static std::string FewestKey(int levelNumber);
    static constexpr const char* kStarsKeyPrefix = "StarsInLevelCount";
    static constexpr const char* kRoadsKeyPrefix = "EndsInLevelCount";
    static constexpr const char* kBestTurnsKeyPrefix = "BestTurnsInLevel";
    static constexpr const char* kFewestKeyPrefix = "SolvedInFewestTurns";
    static constexpr const char* kQuestionsKey = "QuestionsCount";
    static constexpr const char* kSoundsKey = "Sounds";
};

}  // namespace aq
