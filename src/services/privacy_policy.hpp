#pragma once
// The privacy-policy window: it greets the player on every start until an answer is stored,
// and links to the game's own policy and the ad mediation service's. The answers only store;
// closing the window and reporting the answer are bound by the scene.

#include <string>

#include "platform/engine/component.hpp"

namespace aq {

class PrivacyPolicy : public Component {
  public:
    static constexpr const char* kAnswerKey = "PrivacyPolicy";

    // Settings from scene data: the addresses of the two policy documents.
    std::string privacyPolicyUrl;
    std::string mediatorPrivacyUrl;

    void AgreeClick();
    void DisagreeClick();
    void PrivacyClick();
    void MediatorPrivacyClick();

  protected:
    void Awake() override;

  private:
    static void Open(const std::string& url, const char* what);
};

}  // namespace aq
