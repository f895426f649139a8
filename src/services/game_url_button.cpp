#include "services/game_url_button.hpp"

#include "platform/device/app_services.hpp"
#include "platform/base/log.hpp"
#include "services/game_button.hpp"

namespace aq {

void GameUrlButton::Click() {
    if (androidBundleId.empty()) {
        Log("GameUrlButton: no app to open");
        return;
    }
    App().OpenURL(GameButton::kStoreLinkPrefix + androidBundleId);
}

}  // namespace aq
