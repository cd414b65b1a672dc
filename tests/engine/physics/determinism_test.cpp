// The same inputs from the same start give the same world, bit for bit.

#include <gtest/gtest.h>

#include <cstring>

#include "proving_ground.hpp"

using namespace physicstest;

namespace {

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void add(engine::Vec3 v) { bytes(&v, sizeof v); }
    void add(engine::Quat q) { bytes(&q, sizeof q); }
    void add(const std::string& s) { bytes(s.data(), s.size()); }
};

// Settles, couples the trailer, then drives a fixed route: away, a right bend, a brake, a
// left bend through the gates.
std::uint64_t scriptedDrive(float* travelled = nullptr) {
    ProvingGround g;
    g.settle();
    g.object("Truck/PlayerAttachPoint").show();
    g.drive(1, 0, 3);
    g.drive(1, 0.5f, 2);
    g.controller().setBrake(1);
    g.run(1);
    g.controller().setBrake(0);
    g.drive(1, -0.4f, 3);
    g.drive(1, 0, 4);

    Hasher hash;
    for (engine::SceneObject* o : {&g.truck(), &g.trailer()}) {
        hash.add(o->position());
        hash.add(o->rotation());
        hash.add(o->get<engine::RigidBody>().velocity());
        hash.add(o->get<engine::RigidBody>().angularVelocity());
        for (engine::SceneObject* child : o->children())
            if (auto* w = child->find<engine::WheelCollider>()) {
                hash.add(w->worldPosition());
                hash.add(w->worldRotation());
            }
    }
    for (const std::string& line : g.truckLog().lines) hash.add(line);
    if (travelled) *travelled = distance(g.truck().position(), {});
    return hash.h;
}

}  // namespace

TEST(Determinism, AScriptedDriveEndsInTheSameStateEveryRun) {
    float travelled = 0;
    const std::uint64_t first = scriptedDrive(&travelled);
    const std::uint64_t second = scriptedDrive();
    EXPECT_EQ(first, second);
    EXPECT_GT(travelled, 20) << "the drive went somewhere";
}
