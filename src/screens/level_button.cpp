#include "screens/level_button.hpp"

#include <algorithm>

#include "persistence/saver_loader.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "play/level_manager.hpp"

namespace aq {

void LevelButton::OnEnable() {
    Check();
}

void LevelButton::OnDestroy() {
    lifetime_.reset();
}

bool LevelButton::IsOpen(int levelNumber) {
    // A record opens the level whatever the level before it holds.
    return levelNumber <= kAlwaysOpenLevels || SaverLoader::GetStarsCount(levelNumber) >= 0 ||
           SaverLoader::GetStarsCount(levelNumber - 1) >= 0;
}

int LevelButton::FurthestOpenLevel(int last) {
    for (int n = last; n > kAlwaysOpenLevels; --n) {
        if (IsOpen(n)) {
            return n;
        }
    }
    return std::min(last, kAlwaysOpenLevels);
}

void LevelButton::Check() {
    const int stars = SaverLoader::GetStarsCount(levelNumber);
    if (stars == -1) {
        const bool open = IsOpen(levelNumber);
        if (image) {
            image->sprite = open ? activeSprite : notActiveSprite;
        }
        if (star) {
            star->SetActive(false);
        }
        if (fewestMark) {
            fewestMark->SetActive(false);
        }
        if (button) {
            button->interactable = open;
        }
        return;
    }
    // A record opens the level whatever the level before it holds; only 1 earns the star.
    if (image) {
        image->sprite = activeSprite;
    }
    if (button) {
        button->SetEnabled(true);
        button->interactable = true;
    }
    if (star) {
        star->SetActive(SaverLoader::GetStarsCount(levelNumber) == 1);
    }
    if (fewestMark) {
        fewestMark->SetActive(SaverLoader::SolvedInFewest(levelNumber));
    }
}

void LevelButton::Click() {
    if (levelManager) {
        levelManager->StartLevel(levelNumber);
    }
}

}  // namespace aq
