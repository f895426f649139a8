#include "game/stored_keys_of_game.hpp"

#include "game/ads_wiring.hpp"
#include "persistence/day_record.hpp"
#include "persistence/saver_loader.hpp"
#include "play/level_manager.hpp"
#include "screens/audio_manager.hpp"
#include "screens/how_to_play_card.hpp"
#include "services/privacy_policy.hpp"
#include "services/vote_manager.hpp"

namespace aq {

const StoredKeys& GameStoredKeys() {
    static const StoredKeys keys{
        {SaverLoader::kQuestionsKey, SaverLoader::kSoundsKey, AudioManager::kSoundKey,
         PrivacyPolicy::kAnswerKey, VoteManager::kCyclesKey, VoteManager::kCanShowKey,
         VoteManager::kCycleCountKey, VoteManager::kShowLaterCycleCountKey, kConsentAnswerKey,
         HowToPlayCard::kSeenKey, DayRecord::kKey},
        {SaverLoader::kStarsKeyPrefix, SaverLoader::kRoadsKeyPrefix,
         SaverLoader::kBestTurnsKeyPrefix, SaverLoader::kFewestKeyPrefix},
        LevelManager::maxLevels};
    return keys;
}

}  // namespace aq
