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
            return NetworkReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK;
        }
        carrier = true;
    }
    return carrier ? NetworkReachability::REACHABLE_VIA_CARRIER_DATA_NETWORK
                   : NetworkReachability::NOT_REACHABLE;
}

}  // namespace aq
