#include "services/our_games.hpp"

#include "platform/device/app_services.hpp"
#include "platform/base/log.hpp"
#include "services/share_button.hpp"

namespace aq {

std::string OurGames::DeveloperPageUrl(std::string_view storeHost, std::string_view developerName) {
    if (storeHost.empty() || developerName.empty()) {
        return {};
    }
    return "https://" + std::string(storeHost) +
           "/store/apps/developer?id=" + ShareButton::EscapeURL(developerName);
}

void OurGames::Click() {
    const std::string url = DeveloperPageUrl(storeHost, developerName);
    if (url.empty()) {
        Log("OurGames: no store host or developer name");
        return;
    }
    App().OpenURL(url);
}

}  // namespace aq
