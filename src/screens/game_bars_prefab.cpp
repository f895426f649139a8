#include "screens/screens_prefabs.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/widget_builders.hpp"
#include "screens/hint_count_badge.hpp"
#include "screens/next_level_button.hpp"
#include "screens/prev_level_button.hpp"
#include "screens/screen_parts.hpp"
#include "screens/text_updater.hpp"

namespace aq {

std::string EndsText(int32_t wet, int32_t all) {
    return std::to_string(wet) + " / " + std::to_string(all);
}

void ShowLevelTitle(const TopBar& bar, bool dayLevel) {
    // The number label keeps following every level start while hidden.
    bar.levelCaption->gameObject()->SetActive(!dayLevel);
    bar.levelNumberLabel->gameObject()->SetActive(!dayLevel);
    bar.dayCaption->gameObject()->SetActive(dayLevel);
}

TopBar BuildTopBar(Engine& engine, Transform* parent, const TopBarConfig& config) {
    TopBar bar;
    bar.rect = AddRect(engine, "TopMenu", parent,
                       Placement{{0.5f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, config.height}});
    bar.rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    if (!config.picture.empty() || config.color.a > 0.0f) {
        AddImage(bar.rect, config.picture, config.color);
    }
    Transform* t = AddInsetContent(engine, bar.rect, SafeAreaInset::Edge::Top, config.height);
    bar.menuButton = AddButton(engine, "MenuButton", t, config.menu);
    bar.levelCaption = AddLabel(engine, "LevelCaption", t, config.levelCaption);
    bar.levelNumberUpdater = AddLiveLabel(engine, "LevelNumber", t, config.levelNumber,
                                          GameTypes::Events::UPDATE_LEVELS_NUMBER_TEXT);
    bar.levelNumberLabel = bar.levelNumberUpdater->textField();
    bar.dayCaption = AddLabel(engine, "DayCaption", t, config.dayCaption);
    bar.dayCaption->gameObject()->SetActive(false);
    RectTransform* endsIcon = AddRect(engine, "EndsIcon", t, config.endsIcon);
    AddImage(endsIcon, config.endsPicture);
    bar.endsLabel = AddLabel(engine, "EndsCount", t, config.endsCount);
    bar.redoButton = AddButton(engine, "RedoButton", t, config.redo);
    bar.undoButton = AddButton(engine, "UndoButton", t, config.undo);
    bar.hintButton = AddButton(engine, "QuestionButton", t, config.hint);
    RectTransform* badge = AddRect(engine, "Badge", bar.hintButton->transform(), config.badge);
    AddImage(badge, config.badgePicture);
    RectTransform* count = AddRect(engine, "QuestionsCount", badge->transform(),
                                   Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, config.badge.size});
    AddText(count, config.badgeFontSize, Color::white());
    auto* counter = count->gameObject()->AddComponent<HintCountBadge>();
    counter->circle = badge;
    counter->centre = config.badge.position;
    counter->side = config.badge.size.x;
    counter->fontSize = config.badgeFontSize;
    bar.hintCountUpdater = counter;
    bar.hintCountLabel = counter->textField();
    return bar;
}

BottomBar BuildBottomBar(Engine& engine, Transform* parent, const BottomBarConfig& config) {
    BottomBar bar;
    bar.rect = AddRect(engine, "BottomMenu", parent,
                       Placement{{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, config.height}});
    bar.rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    AddImage(bar.rect, config.picture);
    Transform* t = AddInsetContent(engine, bar.rect, SafeAreaInset::Edge::Bottom, config.height);
    bar.prevButton = AddButton(engine, "PrevLevel", t, config.prev);
    bar.prevLevelButton = bar.prevButton->gameObject()->AddComponent<PrevLevelButton>();
    bar.prevLevelButton->button = bar.prevButton;
    bar.restartButton = AddButton(engine, "RestartLevel", t, config.restart);
    bar.nextButton = AddButton(engine, "NextLevel", t, config.next);
    bar.nextLevelButton = bar.nextButton->gameObject()->AddComponent<NextLevelButton>();
    bar.nextLevelButton->button = bar.nextButton;
    bar.soundOnButton = AddButton(engine, "SoundOn", t, config.soundOn);
    bar.soundOffButton = AddButton(engine, "SoundOff", t, config.soundOff);
    bar.soundOffButton->gameObject()->SetActive(false);

    GameObject* on = bar.soundOnButton->gameObject();
    GameObject* off = bar.soundOffButton->gameObject();
    bar.soundOnButton->onClick.AddListener([on, off] {
        on->SetActive(false);
        off->SetActive(true);
    });
    bar.soundOffButton->onClick.AddListener([on, off] {
        off->SetActive(false);
        on->SetActive(true);
    });
    return bar;
}

}  // namespace aq
