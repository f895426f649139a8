#include "game/keyboard_play.hpp"

#include <algorithm>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "play/field_zoom.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "screens/level_button.hpp"
#include "screens/levels_list.hpp"
#include "screens/slider_controller.hpp"

namespace aq {

bool KeyboardPlay::Press(Button* button) {
    if (!button || !button->IsUsable() || !button->rectTransform()) {
        return false;
    }
    const auto corners = button->rectTransform()->GetWorldCorners();
    const Vector2 centre = ((corners[0] + corners[2]) * 0.5f).xy();
    if (engine().HitTest(centre).control != button) {
        return false;
    }
    button->onClick.Invoke();
    return true;
}

void KeyboardPlay::Update(float /*dt*/) {
    // Handling a key may open a panel or start a level; each key sees what the last one did.
    std::vector<Key> keys;
    keys.swap(pending_);
    for (Key key : keys) {
        Handle(key);
    }
    PlaceFocus();
}

bool KeyboardPlay::SelectionShown() const {
    return selectionRoot && selectionRoot->activeInHierarchy();
}

const KeyboardPlay::Panel* KeyboardPlay::OpenPanel() const {
    for (const Panel& panel : panels) {
        if (panel.root && panel.root->activeInHierarchy()) {
            return &panel;
        }
    }
    return nullptr;
}

void KeyboardPlay::Handle(Key key) {
    if (const Panel* panel = OpenPanel()) {
        if (key == Key::Escape && panel->escape) {
            panel->escape();
        } else if (key == Key::Enter && panel->confirm) {
            panel->confirm();
        }
        return;
    }
    keyboardUsed_ = true;
    if (SelectionShown()) {
        switch (key) {
            case Key::Left:
                MoveSelection(-1, 0);
                break;
            case Key::Right:
                MoveSelection(1, 0);
                break;
            case Key::Up:
                MoveSelection(0, -1);
                break;
            case Key::Down:
                MoveSelection(0, 1);
                break;
            case Key::Space:
            case Key::Enter:
                PressFocusedLevel();
                break;
            case Key::Escape:
                if (backToLevel && levelManager && levelManager->createLevel()) {
                    backToLevel();
                }
                break;
            case Key::D:
                Press(dayButton);
                break;
            case Key::H:
            case Key::L:
            case Key::Undo:
            case Key::Redo:
            case Key::ResetZoom:
                break;
        }
        return;
    }
    if (!gameScreen || !gameScreen->activeInHierarchy()) {
        return;
    }
    switch (key) {
        case Key::Left:
            MoveField(-1, 0);
            break;
        case Key::Right:
            MoveField(1, 0);
            break;
        case Key::Up:
            MoveField(0, 1);
            break;
        case Key::Down:
            MoveField(0, -1);
            break;
        case Key::Space:
        case Key::Enter:
            TurnFocusedTile();
            break;
        case Key::H:
            Press(hintButton);
            break;
        case Key::L:
            if (TapControl* tap = FocusedTileTap()) {
                tap->onHold.Invoke();
            }
            break;
        case Key::Undo:
            Press(undoButton);
            break;
        case Key::Redo:
            Press(redoButton);
            break;
        case Key::ResetZoom:
            if (fieldZoom) {
                fieldZoom->Reset();
            }
            break;
        case Key::Escape:
            Press(menuButton);
            break;
        case Key::D:
            break;
    }
}

void KeyboardPlay::MoveSelection(int dx, int dy) {
    const int columns = LevelsList::width;
    const int rows = LevelsList::height;
    if (columns <= 0 || rows <= 0) {
        return;
    }
    int c = std::clamp(selectionFocus_.x, 0, columns - 1) + dx;
    const int r = std::clamp(selectionFocus_.y + dy, 0, rows - 1);
    // Past either side of the grid the group steps, as the paging buttons do.
    if (c < 0) {
        if (groupSteps && levelsList && levelsList->currentLevelsGroup > 0) {
            groupSteps->SlideDown();
            c = columns - 1;
        } else {
            c = 0;
        }
    } else if (c >= columns) {
        if (groupSteps) {
            const int before = levelsList ? levelsList->currentLevelsGroup : 0;
            groupSteps->SlideUp();
            c = levelsList && levelsList->currentLevelsGroup != before ? 0 : columns - 1;
        } else {
            c = columns - 1;
        }
    }
    selectionFocus_ = {c, r};
}

void KeyboardPlay::PressFocusedLevel() {
    if (!levelsList) {
        return;
    }
    const LevelButton* button = levelsList->ButtonAt(selectionFocus_.y, selectionFocus_.x);
    if (button) {
        Press(button->button);
    }
}

void KeyboardPlay::ResetFieldFocus() {
    const CreateLevel* level = levelManager ? levelManager->createLevel() : nullptr;
    if (level) {
        fieldFocus_ = {static_cast<int>(level->startPos.x), static_cast<int>(level->startPos.y)};
    }
}

void KeyboardPlay::MoveField(int dx, int dy) {
    if (!levelManager) {
        return;
    }
    const Vector2Int size = levelManager->levelFieldSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    fieldFocus_ = {std::clamp(fieldFocus_.x + dx, 0, size.x - 1),
                   std::clamp(fieldFocus_.y + dy, 0, size.y - 1)};
    const auto it = levelManager->pipesList.find(
        {static_cast<float>(fieldFocus_.x), static_cast<float>(fieldFocus_.y)});
    if (fieldZoom && it != levelManager->pipesList.end() && it->second &&
        it->second->thisTransform) {
        fieldZoom->Reveal(it->second->thisTransform->position());
    }
}

TapControl* KeyboardPlay::FocusedTileTap() {
    if (!levelManager) {
        return nullptr;
    }
    const auto it = levelManager->pipesList.find(
        {static_cast<float>(fieldFocus_.x), static_cast<float>(fieldFocus_.y)});
    if (it == levelManager->pipesList.end() || !it->second) {
        return nullptr;
    }
    auto* tap = it->second->GetComponent<TapControl>();
    if (!tap || !tap->IsUsable() || !fieldCamera || !it->second->thisTransform) {
        return nullptr;
    }
    const Vector3 at = fieldCamera->WorldToScreenPoint(it->second->thisTransform->position());
    return engine().HitTest(at.xy()).tap == tap ? tap : nullptr;
}

void KeyboardPlay::TurnFocusedTile() {
    if (TapControl* tap = FocusedTileTap()) {
        tap->onClick.Invoke();
    }
}

void KeyboardPlay::PlaceFocus() {
    const bool selection = SelectionShown();
    if (levelsList && levelsList->buttonsArray) {
        for (int r = 0; r < LevelsList::height; ++r) {
            for (int c = 0; c < LevelsList::width; ++c) {
                const LevelButton* button = levelsList->ButtonAt(r, c);
                const auto* focus = button ? button->GetComponent<KeyboardFocusMark>() : nullptr;
                if (focus && focus->mark) {
                    const bool on = keyboardUsed_ && selection && selectionFocus_.x == c &&
                                    selectionFocus_.y == r;
                    if (focus->mark->activeSelf() != on) {
                        focus->mark->SetActive(on);
                    }
                }
            }
        }
    }
    if (!fieldFrame) {
        return;
    }
    PipeBehaviour* tile = nullptr;
    if (levelManager && keyboardUsed_ && !selection && gameScreen &&
        gameScreen->activeInHierarchy()) {
        const auto it = levelManager->pipesList.find(
            {static_cast<float>(fieldFocus_.x), static_cast<float>(fieldFocus_.y)});
        tile = it != levelManager->pipesList.end() ? it->second : nullptr;
    }
    if (tile && tile->thisTransform) {
        const Vector3 at = tile->thisTransform->localPosition();
        fieldFrame->transform()->SetLocalPosition({at.x, at.y, at.z});
    }
    if (fieldFrame->activeSelf() != (tile != nullptr)) {
        fieldFrame->SetActive(tile != nullptr);
    }
}

}  // namespace aq
