#pragma once
// The proving ground, built in code: a flat road, a truck tagged "Player" with four wheels and
// a hitch, a trailer behind it, and a row of trigger volumes tagged "Gate1".."Gate4" across
// the road. content/scenes/ProvingGround.json holds the same scene for the loader.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/io/content_scenes.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/trailer_hitch.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"

namespace physicstest {

// Writes down every trigger event its object hears, as "enter:Gate1", "stay:Gate1", ...
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> lines;
    void onTriggerEnter(engine::Component& other) override { note("enter", other); }
    void onTriggerStay(engine::Component& other) override { note("stay", other); }
    void onTriggerExit(engine::Component& other) override { note("exit", other); }

    // The log with runs of stays folded into one "stay:X" line.
    std::vector<std::string> folded() const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (out.empty() || l != out.back() || l.rfind("stay:", 0) != 0) out.push_back(l);
        return out;
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }

private:
    void note(const char* what, engine::Component& other) {
        lines.push_back(std::string(what) + ":" + other.object().tag);
    }
};

constexpr float kGateZ[] = {30, 60, 90, 120};

inline engine::SceneObject& addWheel(engine::Scene& s, engine::SceneObject& on, const char* name,
                                     engine::Vec3 mount, float friction = 2) {
    engine::SceneObject& o = s.createObject(name, &on);
    o.setLocalPosition(mount);
    auto& w = o.addComponent<engine::WheelCollider>();
    w.radius = 0.5f;
    w.suspensionDistance = 0.4f;
    w.friction = friction;
    return o;
}

inline void buildProvingGround(engine::Scene& s) {
    using engine::Vec3;
    engine::SceneObject& road = s.createObject("Road");
    road.tag = "Road";
    road.setPosition({0, -0.5f, 150});
    road.addComponent<engine::BoxCollider>().setSize({40, 1, 400});

    engine::SceneObject& truck = s.createObject("Truck");
    truck.tag = "Player";
    truck.setPosition({0, 0.05f, 0});
    truck.addComponent<engine::RigidBody>().mass = 4500;
    auto& chassis = truck.addComponent<engine::BoxCollider>();
    chassis.setSize({2.4f, 1.6f, 6});
    chassis.setCenter({0, 1.7f, 0.5f});
    addWheel(s, truck, "WheelFL", {-1.1f, 0.9f, 2.3f});
    addWheel(s, truck, "WheelFR", {1.1f, 0.9f, 2.3f});
    addWheel(s, truck, "WheelRL", {-1.1f, 0.9f, -1.6f});
    addWheel(s, truck, "WheelRR", {1.1f, 0.9f, -1.6f});
    truck.addComponent<engine::VehicleController>();
    truck.addComponent<TriggerLog>();
    engine::SceneObject& hitch = s.createObject("PlayerAttachPoint", &truck);
    hitch.setLocalPosition({0, 1.2f, -3.0f});
    hitch.addComponent<engine::TrailerHitch>();
    hitch.hide();

    engine::SceneObject& trailer = s.createObject("Trailer");
    trailer.tag = "Trailer";
    trailer.setPosition({0, 0.05f, -8.1f});
    trailer.addComponent<engine::RigidBody>().mass = 3500;
    auto& box = trailer.addComponent<engine::BoxCollider>();
    box.setSize({2.4f, 2.2f, 9});
    box.setCenter({0, 2.0f, 0});
    // Front wheels of little grip: they carry the front while the trailer swings behind the
    // hitch in a turn.
    addWheel(s, trailer, "WheelFL", {-1.1f, 0.9f, 3.2f}, 0.3f);
    addWheel(s, trailer, "WheelFR", {1.1f, 0.9f, 3.2f}, 0.3f);
    addWheel(s, trailer, "WheelRL", {-1.1f, 0.9f, -3.2f});
    addWheel(s, trailer, "WheelRR", {1.1f, 0.9f, -3.2f});
    trailer.addComponent<TriggerLog>();

    engine::SceneObject& gates = s.createObject("Gates");
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& g = s.createObject("Gate" + std::to_string(i + 1), &gates);
        g.tag = g.name;
        g.setPosition({0, 2, kGateZ[i]});
        auto& c = g.addComponent<engine::BoxCollider>();
        c.setSize({10, 4, 2});
        c.setTrigger(true);
        g.addComponent<TriggerLog>();
    }
}

// A run of the engine with the proving ground loaded, and the vehicle package provided.
struct ProvingGround {
    engine::VehiclePackage vehicles;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();

    explicit ProvingGround(void (*build)(engine::Scene&) = buildProvingGround) {
        engine->provide<engine::VehiclePackage>(vehicles);
        engine->scenes().registerScene("ProvingGround",
                                       [build](engine::Engine& e, const std::string& n) {
                                           auto s = std::make_unique<engine::Scene>(e, n);
                                           build(*s);
                                           return s;
                                       });
        engine->scenes().loadNow("ProvingGround");
    }
    // The proving ground as content/scenes/ProvingGround.json has it, through the loader.
    explicit ProvingGround(const std::filesystem::path& contentDir) {
        engine->provide<engine::VehiclePackage>(vehicles);
        engine::registerContentScenes(engine->scenes(), contentDir);
        engine->scenes().loadNow("ProvingGround");
    }

    engine::Scene& scene() const { return *engine->activeScene(); }
    engine::SceneObject& object(const std::string& path) const {
        engine::SceneObject* o = scene().findPath(path);
        if (!o) throw engine::Error("the proving ground has no " + path);
        return *o;
    }
    engine::SceneObject& truck() const { return object("Truck"); }
    engine::SceneObject& trailer() const { return object("Trailer"); }
    engine::SceneObject& gate(int i) const { return object("Gates/Gate" + std::to_string(i)); }
    engine::VehicleController& controller() const {
        return truck().get<engine::VehicleController>();
    }
    engine::RigidBody& truckBody() const { return truck().get<engine::RigidBody>(); }
    engine::RigidBody& trailerBody() const { return trailer().get<engine::RigidBody>(); }
    TriggerLog& truckLog() const { return truck().get<TriggerLog>(); }
    TriggerLog& gateLog(int i) const { return gate(i).get<TriggerLog>(); }

    // Frames of one fixed step each.
    void run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / 0.02f));
        engine->runFrames(frames, 0.02);
    }
    // Lets the truck and trailer settle on their wheels.
    void settle() { run(1.0f); }
    void drive(float throttle, float steering, float seconds) {
        controller().setThrottle(throttle);
        controller().setSteering(steering);
        run(seconds);
        controller().setThrottle(0);
        controller().setSteering(0);
    }
    // Drives at full throttle until the truck's origin passes `z` (or time runs out).
    void driveTo(float z, float maxSeconds = 60) {
        controller().setThrottle(1);
        for (int i = 0; i < static_cast<int>(maxSeconds / 0.02f) && truck().position().z < z; ++i)
            engine->frame(0.02);
        controller().setThrottle(0);
    }
};

}  // namespace physicstest
