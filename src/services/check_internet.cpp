#include "services/check_internet.hpp"

#include "platform/device/app_services.hpp"
#include "platform/ui/button.hpp"
#include "platform/engine/game_object.hpp"

namespace aq {

void CheckInternet::OnEnable() {
    StartCoroutine(kRoutineName, CheckInternetOff());
}

void CheckInternet::OnDisable() {
    StopCoroutine(kRoutineName);
}

Coroutine CheckInternet::CheckInternetOff() {
    while (true) {
        co_await WaitSeconds{1.0f};
        CheckInternetConnection();
    }
}

void CheckInternet::CheckInternetConnection() {
    _CheckInternetConnection();
}

bool CheckInternet::_CheckInternetConnection() {
    const bool online = App().internetReachability() != NetworkReachability::NotReachable;
    if (button) {
        button->SetEnabled(online);
        button->interactable = online;
    }
    if (noInternet) {
        noInternet->SetActive(!online);
    }
    return online;
}

}  // namespace aq
