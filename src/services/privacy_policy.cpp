#include "services/privacy_policy.hpp"

#include "platform/device/app_services.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/base/log.hpp"
#include "platform/store/preference_store.hpp"

namespace aq {

void PrivacyPolicy::Awake() {
    // Only the presence of an answer counts, whichever it was.
    if (PlayerPrefs().HasKey(kAnswerKey)) {
        gameObject()->SetActive(false);
    }
}

void PrivacyPolicy::AgreeClick() {
    PlayerPrefs().SetString(kAnswerKey, StoredBoolText(true));
}

void PrivacyPolicy::DisagreeClick() {
    PlayerPrefs().SetString(kAnswerKey, StoredBoolText(false));
}

void PrivacyPolicy::PrivacyClick() {
    Open(privacyPolicyUrl, "privacy policy");
}

void PrivacyPolicy::MediatorPrivacyClick() {
    Open(mediatorPrivacyUrl, "ad service's privacy policy");
}

void PrivacyPolicy::Open(const std::string& url, const char* what) {
    if (url.empty()) {
        Log(std::string("PrivacyPolicy: no address for the ") + what);
        return;
    }
    App().OpenURL(url);
}

}  // namespace aq
