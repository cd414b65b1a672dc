#pragma once
// What a level's drive was, measured from the truck's poses frame by frame: the metres it
// drove over the ground and its turning, the sum of its heading changes in degrees, left and
// right alike. A jump of more than kJumpMetres between two frames is the game placing the
// truck (its start pose), not a drive, and counts for neither.

#include "engine/math/quat.hpp"
#include "engine/math/vec3.hpp"

namespace driver {

class TripMeter {
public:
    static constexpr float kJumpMetres = 3.0f;

    void sample(engine::Vec3 position, engine::Quat rotation);
    double metres() const { return metres_; }
    double turningDegrees() const { return turning_; }

private:
    bool started_ = false;
    engine::Vec3 last_{};
    double heading_ = 0;  // degrees
    double metres_ = 0;
    double turning_ = 0;
};

}  // namespace driver
