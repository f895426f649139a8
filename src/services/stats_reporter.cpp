/*
 * Translates moments of the game into analytics events. Each public operation picks a fixed event
 * name and parameters and passes them to Report, which sends them to the service kept by Awake.
 * Level operations read the current number through LevelNumberText at the moment of the call, so
 * they have to run before the game moves on to another level.
 */
#include "services/stats_reporter.hpp"

#include "play/level_manager.hpp"
#include "services/game_button.hpp"
#include "services/share_button.hpp"

namespace aq {

void StatsReporter::Awake() {
    service_ = &AnalyticsService::Instance();
}

// Runs after Awake in the component's life, so this first report already uses the kept service.
void StatsReporter::Start() {
    MainMenu();
}

void StatsReporter::MainMenu() {
    Report("Сцена", {{"Главное меню", "Открыто"}});
}

// The level number is part of the parameter's key here, as in "Уровень: 7", with the state as its
// value; the hint and advertisement reports send the number as the value instead.
void StatsReporter::StartLevel() {
    Report("Сцена", {{"Уровень: " + LevelNumberText(), "Начат"}});
}

void StatsReporter::LevelComplete() {
    Report("Сцена", {{"Уровень: " + LevelNumberText(), "Пройден"}});
}

void StatsReporter::LevelQuestionUse() {
    Report("Подсказка использована", {{"Уровень", LevelNumberText()}});
}

void StatsReporter::LevelAdQuestion() {
    Report("Подсказка за рекламу", {{"Уровень", LevelNumberText()}});
}

// Sends the network's name only; the share link isn't read, so the report works for a button that
// has none.
void StatsReporter::SocialButtonClick(const ShareButton& button) {
    Report("Поделиться",
           {{"Соц. сеть: ", std::string(ShareButton::ShareTypeName(button.shareType))}});
}

void StatsReporter::ButtonClick(std::string_view eventLabel) {
    Report("Кнопка", {{"Нажата", std::string(eventLabel)}});
}

void StatsReporter::Vote1(std::string_view s) {
    Report("Голосование", {{"Понравилась игра?", std::string(s)}});
}

void StatsReporter::Vote2(std::string_view s) {
    Report("Голосование", {{"Хотите оценить игру?", std::string(s)}});
}

void StatsReporter::GameButtonClick(const GameButton& button) {
    Report("Выход из игры", {{"Игра", button.gameUrl}});
}

// Shares its event name with InterstitialClick; the "Тип" parameter tells the two apart.
void StatsReporter::BannerClick() {
    Report("Щелчок по рекламе", {{"Уровень", LevelNumberText()}, {"Тип", "Баннер"}});
}

void StatsReporter::InterstitialClick() {
    Report("Щелчок по рекламе", {{"Уровень", LevelNumberText()}, {"Тип", "Полноэкранная"}});
}

void StatsReporter::PrivacyPolicy(std::string_view answer) {
    Report("Политика конфиденциальности", {{"Согласие", std::string(answer)}});
}

void StatsReporter::Report(std::string_view eventName, const AnalyticsParams& params) {
    // A reporter the engine has not awoken yet still reports, to the instance in use now.
    AnalyticsService& service = service_ ? *service_ : AnalyticsService::Instance();
    service.ReportEvent(eventName, params);
}

std::string StatsReporter::LevelNumberText() {
    return std::to_string(LevelManager::currentLevelNumber);
}

}  // namespace aq
