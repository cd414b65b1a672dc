/*
 * Turns the text of /proc files into a memory size and a reachability answer. The parsers split
 * the text into lines and each line into words, skip lines that don't have the expected shape, and
 * so need no special case for headers or empty text. Both route parsers feed their default routes
 * to noteRoute, which keeps the better of the two kinds. The host functions at the end only read
 * the files and combine the parsers' answers.
 */
#include "engine/services/host_probe.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

template <class F>
void forEachLine(std::string_view text, F&& f) {
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) f(line);
}

// Matches by prefix because interface names carry a suffix: "wwan0" is a modem, "wlan0" is not.
bool isModemInterface(std::string_view name) {
    constexpr std::string_view prefixes[] = {"wwan", "wwp", "rmnet", "ppp", "ccmni"};
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](std::string_view p) { return name.starts_with(p); });
}

// Remembers the best way out seen so far: the local network beats mobile data.
void noteRoute(Reachability& best, std::string_view interfaceName) {
    if (interfaceName == "lo") return;
    const Reachability found = isModemInterface(interfaceName) ? Reachability::ViaMobileData
                                                               : Reachability::ViaLocalNetwork;
    // The order of routes doesn't matter: wlan0 after rmnet0 replaces mobile data, while rmnet0
    // after wlan0 changes nothing.
    if (found == Reachability::ViaLocalNetwork || best == Reachability::NotReachable) best = found;
}

std::string readWholeFile(const char* path) {
    // A file that can't be opened yields an empty string, which the parsers read as no memory
    // figure or no route.
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

const char* toString(Reachability reachability) {
    switch (reachability) {
        case Reachability::NotReachable:
            return "none";
        case Reachability::ViaMobileData:
            return "mobile data";
        case Reachability::ViaLocalNetwork:
            return "local network";
    }
    return "?";
}

std::optional<int> totalMemoryMBFromMeminfo(std::string_view meminfo) {
    std::optional<int> result;
    forEachLine(meminfo, [&](const std::string& line) {
        const auto w = words(line);
        // forEachLine can't stop early, so once a result is there the remaining lines are skipped
        // here.
        if (result || w.size() < 2 || w[0] != "MemTotal:") return;
        long long kilobytes = 0;
        const auto [end, error] =
            std::from_chars(w[1].data(), w[1].data() + w[1].size(), kilobytes);
        // The whole word must be a number that isn't negative; otherwise the line is passed over
        // and the result stays empty.
        if (error != std::errc{} || end != w[1].data() + w[1].size() || kilobytes < 0) return;
        // Rounds down, so 16384000 kB gives 16000 MB. The cap is applied before the cast so that a
        // huge figure still fits an int.
        result = static_cast<int>(std::min<long long>(kilobytes / 1024, 1'000'000'000));
    });
    return result;
}

// Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...; flag 1 is "up".
Reachability reachabilityFromRouteTable(std::string_view routeTable) {
    Reachability best = Reachability::NotReachable;
    forEachLine(routeTable, [&](const std::string& line) {
        const auto w = words(line);
        // An all-zero destination with an all-zero mask is the default route. The heading line
        // fails this test as well.
        if (w.size() < 8 || w[1] != "00000000" || w[7] != "00000000") return;
        unsigned flags = 0;
        // The flags are hexadecimal. If they can't be parsed, flags stays 0 and the route counts
        // as down.
        std::from_chars(w[3].data(), w[3].data() + w[3].size(), flags, 16);
        if (flags & 1u) noteRoute(best, w[0]);
    });
    return best;
}

// Columns: destination, prefix length, source, source prefix, next hop, metric, refcount,
// use, flags, interface.
Reachability reachabilityFromIpv6RouteTable(std::string_view routeTable) {
    Reachability best = Reachability::NotReachable;
    forEachLine(routeTable, [&](const std::string& line) {
        const auto w = words(line);
        if (w.size() < 10 || w[0] != std::string(32, '0') || w[1] != "00") return;
        unsigned flags = 0;
        std::from_chars(w[8].data(), w[8].data() + w[8].size(), flags, 16);
        constexpr unsigned kUp = 0x1, kReject = 0x200;
        // A reject route refuses traffic even when it is up, so flags of 201 don't count as a way
        // out, while 1 does.
        if ((flags & kUp) && !(flags & kReject)) noteRoute(best, w[9]);
    });
    return best;
}

std::optional<int> hostTotalMemoryMB() {
    return totalMemoryMBFromMeminfo(readWholeFile("/proc/meminfo"));
}

Reachability hostReachability() {
    const Reachability v4 = reachabilityFromRouteTable(readWholeFile("/proc/net/route"));
    // Nothing can beat the local network, so the IPv6 table is read only when IPv4 found less.
    // Mobile data over IPv4 with a local IPv6 route gives the local network.
    if (v4 == Reachability::ViaLocalNetwork) return v4;
    const Reachability v6 = reachabilityFromIpv6RouteTable(readWholeFile("/proc/net/ipv6_route"));
    return v6 != Reachability::NotReachable ? v6 : v4;
}

}  // namespace engine
