#include "screens/levels_list.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "play/level_manager.hpp"
#include "screens/level_button.hpp"

namespace aq {

namespace {

// (room + padding) / (button + padding), truncated; no room or no button size gives 0.
int FitCount(float room, float button, int pad) {
    const float pitch = button + static_cast<float>(pad);
    if (!(pitch > 0.0f) || !(room > 0.0f)) {
        return 0;
    }
    const float count = (room + static_cast<float>(pad)) / pitch;
    if (!(count < static_cast<float>(std::numeric_limits<int>::max()))) {
        return 0;
    }
    return static_cast<int>(count);
}

}  // namespace

Vector2 LevelsList::TemplateSize() {
    if (!levelButtonPrefab) {
        return {};
    }
    GameObject* probe = engine().Instantiate(levelButtonPrefab);
    if (!probe) {
        return {};
    }
    Vector2 size;
    const auto* button = probe->GetComponent<LevelButton>();
    if (button && button->thisRectTransform) {
        size = button->thisRectTransform->rect().size();
    }
    engine().Destroy(probe);
    return size;
}

void LevelsList::FitGrid() {
    Vector2 area;
    if (buttonsParent) {
        area = buttonsParent->rect().size();
    }
    const Vector2 button = TemplateSize();
    width = FitCount(area.x, button.x, padding);
    height = FitCount(area.y, button.y, padding);
    const int perGroup = width * height;
    if (slider) {
        slider->SetMaxValue(perGroup > 0 ? static_cast<float>(LevelManager::maxLevels / perGroup)
                                         : 0.0f);
    }
}

void LevelsList::Start() {
    FitGrid();
    CreateButtons(0);
}

void LevelsList::FitToArea() {
    if (!buttonsArray) {
        return;
    }
    const int firstShown = currentLevelsGroup * width * height + 1;
    const int oldWidth = width;
    const int oldHeight = height;
    FitGrid();
    if (width == oldWidth && height == oldHeight) {
        return;
    }
    for (const std::vector<Slot>& row : *buttonsArray) {
        for (const Slot& slot : row) {
            if (LevelButton* button = slot.get()) {
                engine().Destroy(button->gameObject());
            }
        }
    }
    buttonsArray.reset();
    const int perGroup = width * height;
    const int group = perGroup > 0 ? (firstShown - 1) / perGroup : 0;
    if (slider) {
        slider->SetValueWithoutNotify(static_cast<float>(group));
    }
    CreateButtons(group);
}

void LevelsList::CreateButtons(int groupNumber) {
    currentLevelsGroup = groupNumber;
    if (!buttonsArray) {
        buttonsArray.emplace(static_cast<std::size_t>(height),
                             std::vector<Slot>(static_cast<std::size_t>(width)));
    }
    int n = groupNumber * width * height + 1;
    for (std::size_t r = 0; r < buttonsArray->size(); ++r) {
        std::vector<Slot>& row = (*buttonsArray)[r];
        for (std::size_t c = 0; c < row.size(); ++c, ++n) {
            LevelButton* button = row[c].get();
            if (!button) {
                if (!levelButtonPrefab || !buttonsParent) {
                    continue;
                }
                button = engine().Instantiate<LevelButton>(levelButtonPrefab,
                                                           buttonsParent->transform());
                if (!button) {
                    continue;
                }
                Transform* t = button->transform();
                t->SetLocalScale({1.0f, 1.0f, 1.0f});
                const Vector2 size = button->thisRectTransform
                                         ? button->thisRectTransform->rect().size()
                                         : Vector2{};
                const auto pad = static_cast<float>(padding);
                t->SetLocalPosition({static_cast<float>(c) * (size.x + pad),
                                     -static_cast<float>(r) * (size.y + pad), 0.0f});
                row[c] = Slot{button, button->lifetime()};
            }
            if (button->text) {
                button->text->text = std::to_string(n);
            }
            button->levelNumber = n;
            button->Check();
            if (button->thisGameObject) {
                button->thisGameObject->SetActive(true);
            }
        }
    }
}

void LevelsList::CreateButtons(const Slider* changed) {
    if (!changed) {
        return;
    }
    CreateButtons(static_cast<int>(std::trunc(changed->value())));
}

void LevelsList::NextGroup() {
    if (!slider) {
        return;
    }
    if (slider->maxValue() > static_cast<float>(currentLevelsGroup)) {
        CreateButtons(currentLevelsGroup + 1);
    }
}

void LevelsList::PrevGroup() {
    if (!slider) {
        return;
    }
    if (currentLevelsGroup >= 1 && slider->minValue() < static_cast<float>(currentLevelsGroup)) {
        CreateButtons(currentLevelsGroup - 1);
    }
}

LevelButton* LevelsList::ButtonAt(int row, int column) const {
    if (!buttonsArray || row < 0 || column < 0 ||
        static_cast<std::size_t>(row) >= buttonsArray->size()) {
        return nullptr;
    }
    const std::vector<Slot>& r = (*buttonsArray)[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= r.size()) {
        return nullptr;
    }
    return r[static_cast<std::size_t>(column)].get();
}

}  // namespace aq
