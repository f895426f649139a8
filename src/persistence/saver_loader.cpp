#include "persistence/saver_loader.hpp"

#include <algorithm>

#include <string>

#include "platform/base/log.hpp"
#include "platform/store/preference_store.hpp"

namespace aq {

std::string SaverLoader::StarsKey(int levelNumber) {
    return kStarsKeyPrefix + std::to_string(levelNumber);
}

std::string SaverLoader::RoadsKey(int levelNumber) {
    return kRoadsKeyPrefix + std::to_string(levelNumber);
}

int SaverLoader::GetQuestions(int _default) {
    PreferenceStore& prefs = PlayerPrefs();
    if (!prefs.HasKey(kQuestionsKey)) {
        return _default;
    }
    const int stored = prefs.GetInt(kQuestionsKey);
    // A count kept as text reads as 0; it is not a count the player earned.
    const std::string asText = prefs.GetString(kQuestionsKey);
    if (!asText.empty()) {
        Log("Preferences: stored " + std::string(kQuestionsKey) + " \"" + asText +
            "\" is not a number; using 0");
        return 0;
    }
    // A damaged or edited negative count; any count from 0 up is the player's, however large.
    if (stored < 0) {
        Log("Preferences: stored " + std::string(kQuestionsKey) + " " + std::to_string(stored) +
            " is out of range; using 0");
        return 0;
    }
    return stored;
}

void SaverLoader::SetQuestions(int value) {
    PlayerPrefs().SetInt(kQuestionsKey, value);
}

int SaverLoader::GetStarsCount(int levelNumber) {
    PreferenceStore& prefs = PlayerPrefs();
    const std::string key = StarsKey(levelNumber);
    return prefs.HasKey(key) ? prefs.GetInt(key) : -1;
}

void SaverLoader::SetStarsCount(int levelNumber, int value) {
    const int stored = GetStarsCount(levelNumber);
    // A count above 1 (a damaged or edited file) would otherwise block every later record:
    // completing the level puts it right.
    const bool outOfRange = stored > 1 && value == 1;
    if (stored < value || outOfRange) {
        PlayerPrefs().SetInt(StarsKey(levelNumber), value);
    }
}

std::string SaverLoader::BestTurnsKey(int levelNumber) {
    return kBestTurnsKeyPrefix + std::to_string(levelNumber);
}

std::string SaverLoader::FewestKey(int levelNumber) {
    return kFewestKeyPrefix + std::to_string(levelNumber);
}

int SaverLoader::GetBestTurns(int levelNumber) {
    PreferenceStore& prefs = PlayerPrefs();
    const std::string key = BestTurnsKey(levelNumber);
    // A negative record (a damaged or edited file) counts as none.
    return prefs.HasKey(key) ? std::max(-1, prefs.GetInt(key)) : -1;
}

bool SaverLoader::SolvedInFewest(int levelNumber) {
    PreferenceStore& prefs = PlayerPrefs();
    const std::string key = FewestKey(levelNumber);
    return prefs.HasKey(key) && prefs.GetInt(key) == 1;
}

bool SaverLoader::RecordTurns(int levelNumber, int turns, int fewest) {
    if (turns < 0) {
        return false;
    }
    if (turns <= fewest && !SolvedInFewest(levelNumber)) {
        PlayerPrefs().SetInt(FewestKey(levelNumber), 1);
    }
    const int best = GetBestTurns(levelNumber);
    if (best >= 0 && best <= turns) {
        return false;
    }
    PlayerPrefs().SetInt(BestTurnsKey(levelNumber), turns);
    return true;
}

int SaverLoader::GetRoadsCount(int levelNumber) {
    PreferenceStore& prefs = PlayerPrefs();
    const std::string key = RoadsKey(levelNumber);
    return prefs.HasKey(key) ? prefs.GetInt(key) : -1;
}

void SaverLoader::SetRoadsCount(int levelNumber, int value) {
    PlayerPrefs().SetInt(RoadsKey(levelNumber), value);
}

bool SaverLoader::sounds() {
    PreferenceStore& prefs = PlayerPrefs();
    if (!prefs.HasKey(kSoundsKey)) {
        return true;
    }
    return ParseStoredBool(prefs.GetString(kSoundsKey)).value_or(true);
}

}  // namespace aq
