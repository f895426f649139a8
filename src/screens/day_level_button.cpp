#include "screens/day_level_button.hpp"

#include <optional>

#include "persistence/day_record.hpp"
#include "platform/device/app_services.hpp"
#include "platform/engine/game_object.hpp"
#include "play/level_manager.hpp"

namespace aq {

void DayLevelButton::Check() {
    const std::optional<DayRecord> today = DayRecord::Of(App().localDate());
    if (star) {
        star->SetActive(today.has_value());
    }
    if (fewestMark) {
        fewestMark->SetActive(today && today->solvedInFewest);
    }
}

void DayLevelButton::Click() {
    if (levelManager) {
        levelManager->StartDayLevel(App().localDate());
    }
}

}  // namespace aq
