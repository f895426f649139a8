#include "screens/level_complete_window.hpp"

#include "persistence/saver_loader.hpp"
#include "platform/game_object.hpp"
#include "platform/rect_transform.hpp"
#include "platform/screen.hpp"
#include "play/level_manager.hpp"
#include "screens/level_complete_star.hpp"

namespace aq {

void LevelCompleteWindow::OnEnable() {
    SlideIn();
}

void LevelCompleteWindow::OnDisable() {
    if (thisGameObject) {
        thisGameObject->SetActive(false);
    }
}

void LevelCompleteWindow::SlideIn() {
    // Only a completed level slides; otherwise the window shows where it last rested.
    if (SaverLoader::GetStarsCount(LevelManager::currentLevelNumber) != 1) {
        return;
    }
    if (!thisTransform || !thisGameObject) {
        return;
    }
    // Half the window plus half the screen (pixels, halved as integers): just out of sight.
    const float h = thisTransform->rect().height;
    const int halfScreen = Screen::Instance().height() / 2;
    thisTransform->transform()->SetLocalPosition(
        {0.0f, h * 0.5f + static_cast<float>(halfScreen), 0.0f});
    thisGameObject->SetActive(true);
    LevelCompleteStar* star = levelCompleteStar;
    tween_ = Tween::MoveTo(thisGameObject, {.position = Vector3{0.0f, 0.0f, 0.0f},
                                            .islocal = true,
                                            .delay = kSlideDelay,
                                            .time = kSlideTime,
                                            .oncomplete = [star] {
                                                if (star) {
                                                    star->ShowStar();
                                                }
                                            }});
}

}  // namespace aq
