// How a vehicle handles, measured as a new driver would: read its position every half second
// while it turns, and see what circle it drives.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace scenario {

namespace {

constexpr double kSampleSeconds = 0.5;

struct Flat {
    double x, z;
};

// The radius of the circle through three points on the ground; infinite on a straight line.
double circleThrough(Flat a, Flat b, Flat c) {
    const double ab = std::hypot(b.x - a.x, b.z - a.z), bc = std::hypot(c.x - b.x, c.z - b.z),
                 ca = std::hypot(a.x - c.x, a.z - c.z);
    const double twiceArea = std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
    return twiceArea < 1e-9 ? INFINITY : ab * bc * ca / (2 * twiceArea);
}

// Drives on for S seconds, reading the position every half second; the radius is the median
// of the circles through each three readings a second apart.
void expectTurnRadius(Session& s, const Args& a) {
    auto& vehicle = componentAt<engine::VehicleController>(s.paths(), a[0], "VehicleController");
    const double low = a.number(1), high = a.number(2), seconds = a.number(3);
    if (!(seconds >= 2 * kSampleSeconds) || seconds > 600)
        throw LineError("expected a time of 1 to 600 s to watch the turn, got " + a[3]);
    std::vector<Flat> track;
    const auto readings = static_cast<int>(std::floor(seconds / kSampleSeconds + 1e-9)) + 1;
    for (int i = 0; i < readings; ++i) {
        if (i > 0) s.runSeconds(kSampleSeconds);
        const engine::Vec3 p = vehicle.object().position();
        track.push_back({p.x, p.z});
    }
    std::vector<double> radii;
    for (std::size_t i = 0; i + 2 < track.size(); ++i)
        radii.push_back(circleThrough(track[i], track[i + 1], track[i + 2]));
    std::nth_element(radii.begin(), radii.begin() + radii.size() / 2, radii.end());
    const double radius = radii[radii.size() / 2];
    expectThat(radius >= low && radius <= high,
               "vehicle " + a[0] + " turning on a radius of " + a[1] + " to " + a[2] + " m",
               std::isfinite(radius) ? formatNumber(static_cast<float>(radius)) + " m"
                                     : std::string("a straight line"));
}

}  // namespace

void addHandlingCommands(CommandTable& t) {
    t.add("expect vehicle PATH turns X to Y m over S", expectTurnRadius);
}

}  // namespace scenario
