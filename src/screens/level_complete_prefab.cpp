#include "screens/screens_prefabs.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/widget_builders.hpp"
#include "screens/level_complete_star.hpp"
#include "screens/level_complete_window.hpp"
#include "screens/next_level_button.hpp"
#include "screens/screen_parts.hpp"

namespace aq {

LevelCompleteParts BuildLevelCompleteWindow(Engine& engine, Transform* parent,
                                            const LevelCompleteConfig& config) {
    LevelCompleteParts parts;
    RectTransform* face = AddPanel(engine, "LevelCompleteWindow", parent, config.size, config.dim,
                                   config.picture, &parts.root);
    Transform* t = face->transform();
    AddLabel(engine, "Title", t, config.title);
    RectTransform* slot = AddRect(engine, "StarSlot", t, config.star);
    AddImage(slot, config.starSlotPicture);
    RectTransform* star = AddFill(engine, "Star", slot->transform());
    AddImage(star, config.starPicture);
    parts.star = star->gameObject()->AddComponent<LevelCompleteStar>();
    parts.star->thisTransform = star;
    parts.star->thisGameObject = star->gameObject();
    star->gameObject()->SetActive(false);

    parts.turnsLabel = AddLabel(engine, "Turns", t, config.turns);
    parts.levelsButton = AddButton(engine, "LevelsButton", t, config.levels);
    parts.nextButton = AddButton(engine, "NextLevelButton", t, config.next);
    parts.nextLevelButton = parts.nextButton->gameObject()->AddComponent<NextLevelButton>();
    parts.nextLevelButton->button = parts.nextButton;
    parts.shareButton = AddButton(engine, "ShareButton", t, config.share);
    parts.shareButton->gameObject()->SetActive(false);
    parts.shareNotice = AddLabel(engine, "ShareNotice", t, config.shareNotice);
    parts.shareNotice->gameObject()->SetActive(false);

    // Hidden before the window component exists, so building it starts no slide.
    parts.root->SetActive(false);
    parts.window = parts.root->AddComponent<LevelCompleteWindow>();
    parts.window->thisTransform = parts.root->transform()->rectTransform();
    parts.window->thisGameObject = parts.root;
    parts.window->levelCompleteStar = parts.star;
    return parts;
}

}  // namespace aq
