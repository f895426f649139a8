/*
 * Checks how a list of network interfaces is turned into one answer about reachability, first with
 * made-up lists, then with the machine's own interfaces, then through `DesktopAppServices`. An
 * interface counts when it is up, running, not a loopback and has an IPv4 or IPv6 address. Among
 * those that count, a local network is preferred to mobile broadband.
 */
#include "platform/device/network_reachability.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/device/desktop_app_services.hpp"

namespace aq {
namespace {

// The values fill the struct by position, so their order has to follow its fields. Four of the
// five flags decide alike whether an interface is usable, and swapping two would still compile.
NetworkInterface Iface(const char* name, bool up, bool running, bool loopback, bool v4, bool v6) {
    return {name, up, running, loopback, v4, v6};
}

TEST(NetworkReachabilityTest, NeedsAnInterfaceThatIsUpRunningAndAddressed) {
    using R = NetworkReachability;
    // The "ipv4" and "mobile broadband" rows have the same flags and differ only in the name, so
    // it is the name that makes the second a carrier network. In "broadband and wifi" the carrier
    // comes first in the list and still loses, so order does not decide.
    const struct {
        const char* what;
        std::vector<NetworkInterface> list;
        R expected;
    } cases[] = {
        {"nothing", {}, R::NotReachable},
        {"loopback only", {Iface("lo", true, true, true, true, true)}, R::NotReachable},
        {"down", {Iface("eth0", false, false, false, true, false)}, R::NotReachable},
        {"up, no carrier", {Iface("eth0", true, false, false, true, false)}, R::NotReachable},
        {"no address", {Iface("wlan0", true, true, false, false, false)}, R::NotReachable},
        {"ipv4", {Iface("eth0", true, true, false, true, false)}, R::ReachableViaLocalAreaNetwork},
        {"ipv6 only",
         {Iface("wlan0", true, true, false, false, true)},
         R::ReachableViaLocalAreaNetwork},
        {"mobile broadband",
         {Iface("wwan0", true, true, false, true, false)},
         R::ReachableViaCarrierDataNetwork},
        {"broadband and wifi",
         {Iface("wwan0", true, true, false, true, false),
          Iface("wlan0", true, true, false, true, false)},
         R::ReachableViaLocalAreaNetwork},
        {"one good among dead ones",
         {Iface("lo", true, true, true, true, false),
          Iface("docker0", true, false, false, true, false),
          Iface("enp3s0", true, true, false, false, true)},
         R::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReachabilityFrom(c.list), c.expected) << c.what;
    }
}

TEST(NetworkReachabilityTest, HostInterfacesIncludeTheLoopback) {
    // This reads the real machine, so the test relies only on a loopback interface being present
    // and up.
    const auto list = HostNetworkInterfaces().Interfaces();
    const auto lo = std::find_if(list.begin(), list.end(),
                                 [](const NetworkInterface& i) { return i.loopback; });
    // Stops the test when nothing was found, since `lo` is dereferenced right after.
    ASSERT_NE(lo, list.end());
    EXPECT_TRUE(lo->up);
    // One entry per interface, however many addresses it has.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [&](const NetworkInterface& i) { return i.name == lo->name; }),
              1);
}

TEST(NetworkReachabilityTest, AppServicesAskTheirSourceEachTime) {
    DesktopAppServices services;
    auto source = std::make_unique<FixedNetworkInterfaces>();
    // The plain pointer is taken before ownership moves to `services`, so the test can still
    // change the list. It is valid only while `services` keeps that source.
    FixedNetworkInterfaces* fake = source.get();
    services.SetInterfaceSource(std::move(source));
    EXPECT_EQ(services.internetReachability(), NetworkReachability::NotReachable);
    // The list changes after the first answer was given, so a stored result would still say
    // `NotReachable` on the next call.
    fake->Set({Iface("wlan0", true, true, false, true, false)});
    EXPECT_EQ(services.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace aq
