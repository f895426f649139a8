// Reachability in the browser: the page's navigator.onLine, which the browser keeps current
// as the device goes on and off line (its online and offline events). No request is sent.
#include <emscripten.h>

#include "platform/device/network_reachability.hpp"

namespace aq {

// JavaScript, kept as written.
// clang-format off
EM_JS(int, PageIsOnline, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

std::vector<NetworkInterface> HostNetworkInterfaces::Interfaces() const {
    if (PageIsOnline() == 0) {
        return {};
    }
    // One stand-in interface for the browser's connection; it has no carrier name, so it
    // counts as a local network, as a phone's browser does not say which one it uses.
    NetworkInterface browser;
    browser.name = "browser";
    browser.up = true;
    browser.running = true;
    browser.hasIpv4 = true;
    return {browser};
}

}  // namespace aq
