#pragma once
// Watches the connection while its screen is shown: once a second it shows a notice and
// locks a button that needs the network while the device is offline, and undoes both when
// it is back. Reachability is judged from the device alone; nothing is sent.

#include "platform/engine/component.hpp"
#include "platform/engine/coroutine.hpp"

namespace aq {

class Button;

class CheckInternet : public Component {
  public:
    static constexpr const char* kRoutineName = "CheckInternetOff";

    GameObject* noInternet = nullptr;
    Button* button = nullptr;

    void CheckInternetConnection();
    // Applies the current state to the notice and the button; true when online.
    bool _CheckInternetConnection();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Coroutine CheckInternetOff();
};

}  // namespace aq
