#include "services/game_url_button.hpp"

#include "platform/app_services.hpp"
#include "platform/log.hpp"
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
