#pragma once
// What the game asks of the machine it runs on: its memory and whether it can reach the
// internet. The parsers take the text of the /proc files, so tests feed them any machine.

#include <optional>
#include <string_view>

namespace engine {

enum class Reachability {
    NotReachable,
    ViaMobileData,    // a phone's carrier network
    ViaLocalNetwork,  // Wi-Fi or a cable
};

const char* toString(Reachability reachability);

// From the text of /proc/meminfo: MemTotal in whole megabytes; empty when it is missing.
std::optional<int> totalMemoryMBFromMeminfo(std::string_view meminfo);
// From the text of /proc/net/route (IPv4) or /proc/net/ipv6_route: a default route that is up
// means the internet is in reach. Modem interfaces count as mobile data; any other interface
// but loopback as the local network, which wins when both have a route (as on a phone).
Reachability reachabilityFromRouteTable(std::string_view routeTable);
Reachability reachabilityFromIpv6RouteTable(std::string_view routeTable);

// The same, read from this machine; empty or NotReachable when /proc can't be read.
std::optional<int> hostTotalMemoryMB();
Reachability hostReachability();

}  // namespace engine
