/*
 * Feeds hand-written text in the format of Linux's memory and routing tables to the host probe's
 * parsers, so the results don't depend on the machine running the tests.
 */
#include <gtest/gtest.h>

#include "engine/services/host_probe.hpp"

namespace {

using engine::Reachability;

// Kilobytes are divided by 1024 and the fraction dropped: 8056812 / 1024 is 7867.98, so 7867. 1023
// kB gives 0, a real reading, while a missing, unreadable or negative figure gives nullopt.
TEST(HostProbe, TotalMemoryComesFromMemTotalInWholeMegabytes) {
    const struct {
        const char* meminfo;
        std::optional<int> megabytes;
    } cases[] = {
        {"MemTotal:        8056812 kB\nMemFree:  123 kB\n", 7867},
        {"MemFree:  123 kB\nMemTotal: 2097152 kB\n", 2048},
        {"MemTotal: 1023 kB\n", 0},
        {"MemFree:  123 kB\n", std::nullopt},
        {"MemTotal: lots kB\n", std::nullopt},
        {"MemTotal: -5 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::totalMemoryMBFromMeminfo(c.meminfo), c.megabytes) << c.meminfo;
}

TEST(HostProbe, ADefaultRouteThatIsUpMeansTheInternetIsInReach) {
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A default route has destination and mask 00000000, and the lowest bit of the hexadecimal
    // flags says it is up: 0003 counts, 0002 doesn't. The loopback route is up yet doesn't count,
    // and with mobile and wireless routes both up the local network is reported.
    const struct {
        const char* routes;
        Reachability expected;
    } cases[] = {
        {"", Reachability::NotReachable},
        {"eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         Reachability::NotReachable},
        {"eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         Reachability::ViaLocalNetwork},
        {"eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",  // down
         Reachability::NotReachable},
        {"wwan0\t00000000\t0100000A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n",
         Reachability::ViaMobileData},
        {"rmnet_data0\t00000000\t0100000A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n"
         "wlan0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         Reachability::ViaLocalNetwork},
        {"lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", Reachability::NotReachable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::reachabilityFromRouteTable(header + c.routes), c.expected) << c.routes;
}

TEST(HostProbe, AnIpv6DefaultRouteCountsUnlessItRejects) {
    const std::string zero(32, '0');
    const std::string up =
        zero + " 00 " + zero +
        " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
    // Same all-zero destination, but the flags 00200200 include the reject bit 0x200 and lack the
    // up bit.
    const std::string rejected =
        zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 lo\n";
    EXPECT_EQ(engine::reachabilityFromIpv6RouteTable(up), Reachability::ViaLocalNetwork);
    EXPECT_EQ(engine::reachabilityFromIpv6RouteTable(rejected), Reachability::NotReachable);
}

}  // namespace
