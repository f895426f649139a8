#include "platform/device/network_reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform/base/log.hpp"

namespace aq {
namespace {

bool IsCarrierInterface(const std::string& name) {
    return name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0;
}

bool IsLinkLocal(const sockaddr* addr) {
    if (addr->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
        const auto* b = reinterpret_cast<const unsigned char*>(&in->sin_addr.s_addr);
        return b[0] == 169 && b[1] == 254;
    }
    if (addr->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
        const unsigned char* b = in6->sin6_addr.s6_addr;
        return b[0] == 0xfe && (b[1] & 0xc0) == 0x80;
    }
    return false;
}

}  // namespace

NetworkReachability ReachabilityFrom(const std::vector<NetworkInterface>& interfaces) {
    bool carrier = false;
    for (const NetworkInterface& i : interfaces) {
        if (!i.up || !i.running || i.loopback || !(i.hasIpv4 || i.hasIpv6)) {
            continue;
        }
        if (!IsCarrierInterface(i.name)) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                   : NetworkReachability::NotReachable;
}

std::vector<NetworkInterface> HostNetworkInterfaces::Interfaces() const {
    std::vector<NetworkInterface> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log(std::string("Network interfaces unavailable: ") + std::strerror(errno));
        return result;
    }
    // getifaddrs gives one entry per address; fold them into one per interface.
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_name == nullptr) {
            continue;
        }
        NetworkInterface* entry = nullptr;
        for (NetworkInterface& r : result) {
            if (r.name == a->ifa_name) {
                entry = &r;
            }
        }
        if (entry == nullptr) {
            result.push_back({});
            entry = &result.back();
            entry->name = a->ifa_name;
        }
        entry->up = entry->up || (a->ifa_flags & IFF_UP) != 0;
        entry->running = entry->running || (a->ifa_flags & IFF_RUNNING) != 0;
        entry->loopback = entry->loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
        if (a->ifa_addr != nullptr && !IsLinkLocal(a->ifa_addr)) {
            entry->hasIpv4 = entry->hasIpv4 || a->ifa_addr->sa_family == AF_INET;
            entry->hasIpv6 = entry->hasIpv6 || a->ifa_addr->sa_family == AF_INET6;
        }
    }
    freeifaddrs(list);
    return result;
}

}  // namespace aq
