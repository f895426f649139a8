#pragma once
// What the game asks of the application and the system around it: its own name and bundle
// identifier, the device language, the screen, network reachability, leaving for a link, the
// date, sharing a line of text, and quitting. Game code reaches it through App(); the app sets the
// implementation in use.

#include <string>
#include <string_view>

#include "platform/base/civil_date.hpp"
#include "platform/device/network_reachability.hpp"
#include "platform/device/text_sharer.hpp"
#include "platform/engine/screen.hpp"

namespace aq {

class AppServices {
  public:
    virtual ~AppServices() = default;

    virtual std::string productName() const = 0;
    virtual std::string bundleIdentifier() const = 0;
    // Named in English: "English", "Russian", ... or "Unknown".
    virtual std::string systemLanguage() const = 0;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual PixelRect safeArea() const = 0;
    virtual int targetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int fps) = 0;

    virtual NetworkReachability internetReachability() const = 0;
    virtual void OpenURL(std::string_view url) = 0;

    // Today in the device's own time zone: the calendar the player sees. Read it once for
    // whatever must agree (the level of the day keeps the date it was opened for).
    virtual CivilDate localDate() const = 0;
    // The system's share sheet, else the clipboard.
    virtual ShareOutcome ShareText(std::string_view text) = 0;

    // Asks the main loop to end after the current frame.
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
};

// The services in use; a process-wide desktop implementation until the app sets its own.
AppServices& App();
// Not owned; nullptr restores the default.
void SetApp(AppServices* services);

}  // namespace aq
