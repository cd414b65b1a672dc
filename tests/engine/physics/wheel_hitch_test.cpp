// Wheels (where they are, how they steer and spin) and the hitch that couples the trailer.

#include <gtest/gtest.h>

#include <cmath>

#include "proving_ground.hpp"

using namespace physicstest;
using engine::Vec3;

namespace {

constexpr const char* kTruckWheels[] = {"Truck/WheelFL", "Truck/WheelFR", "Truck/WheelRL",
                                        "Truck/WheelRR"};

// The path is looked up from the scene root on each call, and what comes back is the live
// component, so readings follow the simulation.
engine::WheelCollider& wheel(const ProvingGround& g, const char* path) {
    return g.object(path).get<engine::WheelCollider>();
}

// The angle (degrees, positive to the right) between a wheel's heading and its truck's.
float steeredBy(const ProvingGround& g, const char* path) {
    // The truck's own rotation is taken out first, so a truck that has already turned does not
    // count as steering. What remains is the wheel's steer and spin.
    const engine::Quat relative = g.truck().rotation().inverse() * wheel(g, path).worldRotation();
    const Vec3 heading = relative.rotate({0, 0, 1});
    // atan2(x, z) is 0 straight ahead: a heading of (0.5, 0, 0.866) reads 30 degrees to the right.
    // Spin beyond a quarter turn would flip the signs of both x and z, so read this on a wheel
    // that has hardly rolled.
    return std::atan2(heading.x, heading.z) / engine::Quat::kDegToRad;
}

// How far the wheel has turned about its axle, relative to the truck, in degrees.
float spunBy(const ProvingGround& g, const char* path) {
    const engine::Quat relative = g.truck().rotation().inverse() * wheel(g, path).worldRotation();
    const Vec3 up = relative.rotate({0, 1, 0});
    // A turn about X carries up towards +Z, so (0, 0.866, 0.5) reads 30 degrees. The result wraps
    // at 180 and whole turns are lost: compare readings for a difference, not for distance rolled.
    return std::atan2(up.z, up.y) / engine::Quat::kDegToRad;
}

float trailerGap(const ProvingGround& g) {
    const Vec3 hitch = g.object("Truck/PlayerAttachPoint").position();
    // The offset is in the trailer's own frame and turns with it, so the gap stays meaningful
    // after a bend.
    const Vec3 front = g.trailer().position() + g.trailer().rotation().rotate({0, 1.2f, 4.5f});
    return distance(hitch, front);
}

// A city's ground: one box kilometres wide, which a plain ray test against a box misses.
void cityGround(engine::Scene& s) {
    buildProvingGround(s);
    s.findPath("Road")->get<engine::BoxCollider>().setSize({6000, 1, 6000});
}

void farTrailer(engine::Scene& s) {
    buildProvingGround(s);
    // The trailer's front is 4.5 m ahead of its origin, so at z = -11 it lies at -6.5, with the
    // hitch near -2.9.
    s.findPath("Trailer")->setPosition({0, 0.05f, -11});  // 3.6 m behind the hitch
}

}  // namespace

TEST(Wheels, RestOnTheRoadBelowTheirMounts) {
    for (auto build : {buildProvingGround, cityGround}) {
        ProvingGround g(build);
        g.settle();
        for (const char* path : kTruckWheels) {
            SCOPED_TRACE(std::string(path) + (build == cityGround ? " on a city's ground" : ""));
            const engine::WheelCollider& w = wheel(g, path);
            EXPECT_TRUE(w.isGrounded());
            EXPECT_NEAR(w.worldPosition().y, w.radius, 0.05f) << "the tyre touches the road";
            const float mount = g.object(path).position().y;
            // Travel is the drop from mount to wheel centre. Near 0 the spring would be squashed
            // flat; at suspensionDistance the wheel would hang with no load on it.
            const float travel = mount - w.worldPosition().y;
            EXPECT_GT(travel, 0.05f) << "the spring carries the truck";
            EXPECT_LT(travel, w.suspensionDistance) << "but is not fully out";
        }
    }
}

TEST(Wheels, SteeringTurnsTheFrontWheelsAndThenTheTruck) {
    ProvingGround g;
    g.settle();
    g.controller().setSteering(1);
    g.run(0.5f);
    EXPECT_NEAR(steeredBy(g, "Truck/WheelFL"), g.controller().maxSteerAngle, 0.5f);
    EXPECT_NEAR(steeredBy(g, "Truck/WheelFR"), g.controller().maxSteerAngle, 0.5f);
    EXPECT_NEAR(steeredBy(g, "Truck/WheelRL"), 0, 0.5f);
    // Half the input the other way must give half the angle: with a maximum of 30 degrees, -0.5
    // means -15.
    g.controller().setSteering(-0.5f);
    g.run(0.5f);
    EXPECT_NEAR(steeredBy(g, "Truck/WheelFL"), -0.5f * g.controller().maxSteerAngle, 0.5f);

    g.drive(1, 1, 3);
    EXPECT_GT(g.truck().position().x, 1.5f) << "positive steering turns right (+X)";
    // A level heading with x = 0.3 has turned about 17 degrees, so the truck itself must have come
    // round, not just slid sideways.
    EXPECT_GT(g.truck().rotation().rotate({0, 0, 1}).x, 0.3f);
}

TEST(Wheels, SpinWithTheRoadSpeed) {
    ProvingGround g;
    g.settle();
    const float before = spunBy(g, "Truck/WheelRL");
    g.controller().setThrottle(1);
    g.run(1.5f);
    const float after = spunBy(g, "Truck/WheelRL");
    EXPECT_GT(std::fabs(after - before), 1) << "the reported rotation includes the spin";
    const engine::WheelCollider& w = wheel(g, "Truck/WheelRL");
    // Speed over radius gives radians per second, and 60 / 2π makes that revolutions per minute: 5
    // m/s on a 0.5 m wheel is 10 rad/s, about 95 rpm. The tolerance grows with the speed and
    // leaves a tenth for slip.
    const float rolling = g.controller().forwardSpeed() / w.radius * 60 / (2 * 3.14159265f);
    EXPECT_NEAR(w.rpm(), rolling, rolling * 0.1f);
}

TEST(TrailerHitch, TheTrailerFollowsOnlyOnceCoupled) {
    for (const bool coupled : {true, false}) {
        SCOPED_TRACE(coupled ? "coupled" : "not coupled");
        ProvingGround g;
        g.settle();
        // Measured after settling and before coupling, this is the distance the hitch has to keep,
        // whatever the scene's layout makes it.
        const float gap = trailerGap(g);
        const Vec3 start = g.trailer().position();
        // Showing the hitch object is what couples the trailer; the uncoupled run differs in this
        // one call.
        if (coupled) g.object("Truck/PlayerAttachPoint").show();
        g.drive(1, 0, 4);
        g.drive(1, 0.3f, 3);  // and round a bend
        const float moved = distance(g.trailer().position(), start);
        auto& hitch = g.object("Truck/PlayerAttachPoint").get<engine::TrailerHitch>();
        if (coupled) {
            EXPECT_EQ(hitch.coupledTrailer(), &g.trailerBody());
            EXPECT_GT(moved, 15);
            EXPECT_NEAR(trailerGap(g), gap, 0.3f) << "held at the hitch";
            EXPECT_GT(g.trailer().rotation().rotate({0, 0, 1}).x, 0.1f) << "swung round the bend";
        } else {
            EXPECT_EQ(hitch.coupledTrailer(), nullptr);
            EXPECT_LT(moved, 0.2f);
        }
    }
}

TEST(TrailerHitch, HidingTheHitchLetsTheTrailerGo) {
    ProvingGround g;
    g.settle();
    engine::SceneObject& hitch = g.object("Truck/PlayerAttachPoint");
    hitch.show();
    g.drive(1, 0, 3);
    hitch.hide();
    g.drive(1, 0, 3);
    // A coupled trailer keeps its gap within 0.3 m in the test above, so 5 m can only open up once
    // it has been let go.
    EXPECT_GT(trailerGap(g), 5);
}

TEST(TrailerHitch, CouplesTheNamedTrailerOrTheNearestWithinReach) {
    struct Case {
        const char* what;
        bool named;
        bool couples;
    };
    for (const Case c :
         {Case{"nearest, out of reach", false, false}, Case{"named, out of reach", true, true}}) {
        SCOPED_TRACE(c.what);
        ProvingGround g(farTrailer);
        g.settle();
        engine::SceneObject& hitchObject = g.object("Truck/PlayerAttachPoint");
        auto& hitch = hitchObject.get<engine::TrailerHitch>();
        // The trailer is named before the hitch is shown, because showing it starts the search.
        if (c.named) hitch.trailer = &g.trailerBody();
        hitchObject.show();
        // So short a run leaves no time for the bodies to drift together: the 3.6 m gap itself
        // decides whether the hitch couples.
        g.run(0.04f);
        EXPECT_EQ(hitch.coupledTrailer() != nullptr, c.couples);
    }
}
