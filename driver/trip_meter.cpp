#include "driver/trip_meter.hpp"

#include <cmath>

namespace driver {

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;

// Which way the truck's nose points over the ground, in degrees.
double headingOf(engine::Quat rotation) {
    const engine::Vec3 forward = rotation.rotate({0, 0, 1});
    return std::atan2(forward.x, forward.z) * kDegreesPerRadian;
}

// The smaller angle between two headings.
double headingChange(double from, double to) {
    const double d = std::fmod(to - from + 540.0, 360.0) - 180.0;
    return std::fabs(d);
}
}  // namespace

void TripMeter::sample(engine::Vec3 position, engine::Quat rotation) {
    const double heading = headingOf(rotation);
    const double step = std::hypot(position.x - last_.x, position.z - last_.z);
    if (started_ && step <= kJumpMetres) {
        metres_ += step;
        turning_ += headingChange(heading_, heading);
    }
    started_ = true;
    last_ = position;
    heading_ = heading;
}

}  // namespace driver
