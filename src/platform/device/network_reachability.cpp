#include "platform/device/network_reachability.hpp"

namespace aq {
namespace {

bool IsCarrierInterface(const std::string& name) {
    return name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0;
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

}  // namespace aq
