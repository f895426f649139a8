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
    const int shown = std::clamp(stored, 0, kMaxQuestions);
    if (shown != stored) {
        Log("Preferences: stored " + std::string(kQuestionsKey) + " " + std::to_string(stored) +
            " is out of range; using " + std::to_string(shown));
    }
    return shown;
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
    if (GetStarsCount(levelNumber) < value) {
        PlayerPrefs().SetInt(StarsKey(levelNumber), value);
    }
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
