#include "platform/device/app_services.hpp"

#include "platform/device/desktop_app_services.hpp"

namespace aq {
namespace {

AppServices*& Current() {
    static AppServices* services = nullptr;
    return services;
}

}  // namespace

AppServices& App() {
    if (Current() != nullptr) {
        return *Current();
    }
    static DesktopAppServices fallback;
    return fallback;
}

void SetApp(AppServices* services) {
    Current() = services;
}

}  // namespace aq
