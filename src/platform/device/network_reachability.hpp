#pragma once
// Whether the device can reach a network, judged from the host's interfaces alone: no request
// is sent. Any configured network counts, even one with no route to the internet.

#include <string>
#include <utility>
#include <vector>

namespace aq {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

struct NetworkInterface {
    std::string name;
    bool up = false;
    bool running = false;  // has a carrier / is associated
    bool loopback = false;
    // Addresses other than the link-local ones every interface gives itself: those say
    // nothing about being on a network.
    bool hasIpv4 = false;
    bool hasIpv6 = false;
};

// Reachable through an interface that is up, running, not loopback and has an address;
// carrier data when only mobile-broadband interfaces (wwan*, ppp*) qualify.
NetworkReachability ReachabilityFrom(const std::vector<NetworkInterface>& interfaces);

class NetworkInterfaceSource {
  public:
    virtual ~NetworkInterfaceSource() = default;
    virtual std::vector<NetworkInterface> Interfaces() const = 0;
};

// The host's interfaces through getifaddrs.
class HostNetworkInterfaces : public NetworkInterfaceSource {
  public:
    std::vector<NetworkInterface> Interfaces() const override;
};

// A fixed list, for tests.
class FixedNetworkInterfaces : public NetworkInterfaceSource {
  public:
    FixedNetworkInterfaces() = default;
    explicit FixedNetworkInterfaces(std::vector<NetworkInterface> list) : list_(std::move(list)) {}
    void Set(std::vector<NetworkInterface> list) { list_ = std::move(list); }
    std::vector<NetworkInterface> Interfaces() const override { return list_; }

  private:
    std::vector<NetworkInterface> list_;
};

}  // namespace aq
