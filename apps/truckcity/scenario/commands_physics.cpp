// Rigid bodies, box colliders, vehicle controllers and the vehicle camera.

#include <cmath>
#include <string>

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/trailer_hitch.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace scenario {

namespace {

// Tests rigid bodies, colliders, hitches, vehicles and the vehicle camera, and lets a scenario
// switch a vehicle's external control. Small lookups turn a path or class name into a typed
// component, and the handlers compare one value of it through expectThat. Handlers that name an
// object compare addresses, with "none" standing for a null pointer where it is accepted. Simple
// numbers and flags share expectNumber and expectVehicleFlag, with lambdas in the table choosing
// the member.
engine::RigidBody& bodyAt(Session& s, const std::string& path) {
    return componentAt<engine::RigidBody>(s.paths(), path, "RigidBody");
}
engine::VehicleController& vehicleAt(Session& s, const std::string& path) {
    return componentAt<engine::VehicleController>(s.paths(), path, "VehicleController");
}

// Above or below a speed, in km/h either way: how a player reads a speedometer.
void expectSpeed(Session& s, const Args& a) {
    // The sign is dropped, so a truck reversing at -12 km/h counts as 12 and "above 10" holds.
    const float speed = std::fabs(vehicleAt(s, a[0]).speedKmh());
    const double limit = a.number(2);
    const bool above = a[1] == "above";
    // Both comparisons are strict: a speed of exactly X is neither above nor below it.
    expectThat(above ? speed > limit : speed < limit,
               "vehicle " + a[0] + " at a speed " + a[1] + " " + a[2] + " km/h",
               formatNumber(speed) + " km/h");
}

void external(Session& s, const Args& a) {
    // The one handler of this group that writes to the engine; it does so through the reference
    // vehicleAt returns.
    vehicleAt(s, a[0]).externalControl = a[1] == "on";
}

void expectKinematic(Session& s, const Args& a) {
    const bool kinematic = bodyAt(s, a[0]).isKinematic;
    expectThat(kinematic == (a[1] == "true"), "body " + a[0] + " kinematic " + a[1],
               trueFalse(kinematic));
}

// Takes the wanted number as text, so the failure repeats it just as the scenario wrote it.
void expectNumber(const std::string& what, float actual, const std::string& wanted) {
    expectThat(nearlyEqual(actual, *parseNumber(wanted)), what + " " + wanted,
               formatNumber(actual));
}

void expectVelocity(Session& s, const Args& a) {
    const engine::Vec3 v = bodyAt(s, a[0]).velocity();
    const engine::Vec3 wanted{static_cast<float>(a.number(1)), static_cast<float>(a.number(2)),
                              static_cast<float>(a.number(3))};
    // The wanted vector is printed from the parsed floats, in the same format as the found one, so
    // the two line up in a failure.
    expectThat(nearlyEqual(v, wanted), "body " + a[0] + " velocity " + formatVec3(wanted),
               formatVec3(v));
}

void expectCollider(Session& s, const Args& a) {
    const auto& box = componentAt<engine::BoxCollider>(s.paths(), a[0], "BoxCollider");
    expectThat(box.enabled() == (a[1] == "on"), "collider " + a[0] + " " + a[1],
               onOff(box.enabled()));
}

// read is a plain function pointer. The lambdas passed for it convert because they capture
// nothing; one with a capture would not compile.
void expectVehicleFlag(Session& s, const Args& a, bool (*read)(const engine::VehicleController&),
                       const char* what) {
    const bool value = read(vehicleAt(s, a[0]));
    expectThat(value == (a[1] == "true"), "vehicle " + a[0] + " " + what + " " + a[1],
               trueFalse(value));
}

// Takes the Component base so that controllers and bodies can both be described, and turns a null
// pointer into "none".
std::string objectText(const engine::Component* c) {
    return c ? "'" + c->object().path() + "'" : std::string("none");
}

void expectCurrentVehicle(Session& s, const Args& a) {
    engine::SceneObject& wanted = s.paths().object(a[0]);
    const engine::VehicleController* current = s.vehicles().currentController();
    // The null test comes first, so having no current vehicle is an ordinary failure that reports
    // "none". PATH must name the very object that carries the controller, not a parent or a part
    // of it.
    expectThat(current && &current->object() == &wanted,
               "the current vehicle " + a[0] + " ('" + wanted.path() + "')", objectText(current));
}

engine::VehicleCamera& camera(Session& s) {
    // The cast has no run-time check: it relies on the class name "VehicleCamera" standing for an
    // engine::VehicleCamera.
    return static_cast<engine::VehicleCamera&>(s.instance("VehicleCamera"));
}

void expectFollows(Session& s, const Args& a) {
    const engine::VehicleController* followed = camera(s).followedVehicle;
    // Settled before the path lookup, because "none" is a keyword and would otherwise be searched
    // for as an object.
    if (a[0] == "none") {
        expectThat(!followed, "camera following none", objectText(followed));
        return;
    }
    engine::SceneObject& wanted = s.paths().object(a[0]);
    expectThat(followed && &followed->object() == &wanted,
               "camera following " + a[0] + " ('" + wanted.path() + "')", objectText(followed));
}

// Which trailer the hitch on PATH holds after the last physics step.
void expectHitch(Session& s, const Args& a) {
    auto& hitch = componentAt<engine::TrailerHitch>(s.paths(), a[0], "TrailerHitch");
    const engine::RigidBody* coupled = hitch.coupledTrailer();
    if (a[1] == "none") {
        expectThat(!coupled, "hitch " + a[0] + " holding no trailer", objectText(coupled));
        return;
    }
    engine::SceneObject& wanted = s.paths().object(a[1]);
    // The hitch hands back a rigid body, so PATH2 must name the object that body sits on; the root
    // of a trailer whose body is on a child would not match.
    expectThat(coupled && &coupled->object() == &wanted,
               "hitch " + a[0] + " holding " + a[1] + " ('" + wanted.path() + "')",
               objectText(coupled));
}

}  // namespace

void addPhysicsCommands(CommandTable& t) {
    // PATH2 also takes the word none, which expectHitch reads as an empty hitch.
    t.add("expect hitch PATH holds PATH2", expectHitch);
    t.add("vehicle PATH external on|off", external);
    t.add("expect body PATH kinematic true|false", expectKinematic);
    t.add("expect body PATH mass X", [](Session& s, const Args& a) {
        expectNumber("body " + a[0] + " mass", bodyAt(s, a[0]).mass, a[1]);
    });
    t.add("expect body PATH drag X", [](Session& s, const Args& a) {
        expectNumber("body " + a[0] + " drag", bodyAt(s, a[0]).drag, a[1]);
    });
    t.add("expect body PATH velocity X Y Z", expectVelocity);
    t.add("expect collider PATH on|off", expectCollider);
    t.add("expect vehicle current PATH", expectCurrentVehicle);
    // The outer lambda is the handler and the inner one the reader: enabled() is the component's
    // switch, while the running form below reads engineRunning, so the two can differ.
    t.add("expect vehicle PATH enabled true|false", [](Session& s, const Args& a) {
        expectVehicleFlag(
            s, a, [](const engine::VehicleController& v) { return v.enabled(); }, "enabled");
    });
    t.add("expect vehicle PATH running true|false", [](Session& s, const Args& a) {
        expectVehicleFlag(
            s, a, [](const engine::VehicleController& v) { return v.engineRunning; }, "running");
    });
    t.add("expect vehicle PATH torque X", [](Session& s, const Args& a) {
        expectNumber("vehicle " + a[0] + " torque", vehicleAt(s, a[0]).engineTorque, a[1]);
    });
    // The value compared is fuelInput, read as it stands at this line of the scenario.
    t.add("expect vehicle PATH fuel X", [](Session& s, const Args& a) {
        expectNumber("vehicle " + a[0] + " fuel", vehicleAt(s, a[0]).fuelInput, a[1]);
    });
    t.add("expect vehicle PATH speed above|below X", expectSpeed);
    // One pattern serves both cases: expectFollows checks for "none" before it treats the slot as
    // a path.
    t.add("expect camera follows PATH", expectFollows);
    t.add("expect camera height X", [](Session& s, const Args& a) {
        expectNumber("camera height", camera(s).followHeight, a[0]);
    });
    t.add("expect camera distance X", [](Session& s, const Args& a) {
        expectNumber("camera distance", camera(s).followDistance, a[0]);
    });
}

}  // namespace scenario
