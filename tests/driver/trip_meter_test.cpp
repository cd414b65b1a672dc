// The trip meter: metres over the ground and degrees turned, either way, from poses frame by
// frame; the game placing the truck counts for neither.

#include <gtest/gtest.h>

#include <vector>

#include "driver/trip_meter.hpp"

namespace {

struct Pose {
    float x, z, yaw;
};

struct Case {
    const char* what;
    std::vector<Pose> poses;
    double metres;
    double degrees;
};

TEST(TripMeter, MeasuresTheDriveFromPoseToPose) {
    const Case cases[] = {
        {"standing still", {{5, 5, 0}, {5, 5, 0}}, 0, 0},
        {"straight ahead", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}, 4, 0},
        {"a left turn, then a right turn", {{0, 0, 0}, {1, 0, 45}, {2, 0, 90}, {3, 0, 0}}, 3, 180},
        {"across the heading's wrap", {{0, 0, 170}, {0, 1, -170}}, 1, 20},
        {"placed at its start pose", {{0, 0, 0}, {200, 50, 90}, {200, 52, 90}}, 2, 0},
    };
    for (const Case& c : cases) {
        driver::TripMeter trip;
        for (const Pose& p : c.poses)
            trip.sample({p.x, 0, p.z}, engine::Quat::euler({0, p.yaw, 0}));
        EXPECT_NEAR(trip.metres(), c.metres, 1e-4) << c.what;
        EXPECT_NEAR(trip.turningDegrees(), c.degrees, 1e-3) << c.what;
    }
}

}  // namespace
