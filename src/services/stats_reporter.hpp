#pragma once
// Sends the game's usage events to the analytics service. Each operation sends exactly one
// event with fixed Russian names and keys; the scene binds the operations to the controls and
// hooks whose moments they report. The main-menu report goes out on the first frame. Level
// reports carry the level controller's current level number as it is at the report.

#include <string>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/services/analytics_service.hpp"

namespace aq {

class GameButton;
class ShareButton;

class StatsReporter : public Component {
  public:
    void MainMenu();
    void StartLevel();
    void LevelComplete();
    void LevelQuestionUse();
    void LevelAdQuestion();
    void SocialButtonClick(const ShareButton& button);
    void ButtonClick(std::string_view eventLabel);
    void Vote1(std::string_view s);
    void Vote2(std::string_view s);
    void GameButtonClick(const GameButton& button);
    void BannerClick();
    void InterstitialClick();
    void PrivacyPolicy(std::string_view answer);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Report(std::string_view eventName, const AnalyticsParams& params);
    static std::string LevelNumberText();

    AnalyticsService* service_ = nullptr;
};

}  // namespace aq
