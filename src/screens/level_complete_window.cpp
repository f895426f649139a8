#include "screens/level_complete_window.hpp"

#include "persistence/day_record.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"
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

float LevelCompleteWindow::HalfParentHeight() const {
    const Transform* parent = thisTransform->transform()->parent();
    if (const RectTransform* rect = parent ? parent->rectTransform() : nullptr) {
        return rect->rect().height * 0.5f;
    }
    // A window at the root is placed in screen pixels.
    return static_cast<float>(Screen::Instance().height()) * 0.5f;
}

void LevelCompleteWindow::SlideIn() {
    // Only a completed level slides; otherwise the window shows where it last rested.
    const bool starred = levelManager && levelManager->dayDate()
                             ? DayRecord::Of(*levelManager->dayDate()).has_value()
                             : SaverLoader::GetStarsCount(LevelManager::currentLevelNumber) == 1;
    if (!starred) {
        return;
    }
    if (!thisTransform || !thisGameObject) {
        return;
    }
    // Half the window plus half of what holds it, both in the window's own units, puts its
    // bottom edge on the top of the screen whatever the canvas scale.
    const float h = thisTransform->rect().height;
    thisTransform->transform()->SetLocalPosition({0.0f, h * 0.5f + HalfParentHeight(), 0.0f});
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
