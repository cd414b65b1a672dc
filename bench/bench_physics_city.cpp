// One physics step of a city: 500 static boxes, 3 trucks on wheels (two pulling trailers),
// 100 trigger volumes. Through the engine (a frame of one fixed step: the controllers' fixed
// hooks, scripted-move and field sync, Bullet's step, poses back to the objects, the trigger
// pass and the delivery of its events to components) against the same bodies in a bare
// Bullet world stepped directly, where the trigger volumes are Bullet objects without contact
// response, as a plain Bullet program would have them.

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/trailer_hitch.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"

namespace {

// --- the city, as plain numbers both worlds are built from ---------------------------------

constexpr engine::Vec3 kChassisSize{2.4f, 1.6f, 6}, kChassisCentre{0, 1.7f, 0.5f};
// Sizes are full extents and centres are offsets from the vehicle's origin. The chassis box spans
// heights 0.9 to 2.5 and the trailer box 0.9 to 3.1, so the wheels' mounting height of 0.9 is the
// underside of both.
constexpr engine::Vec3 kTrailerSize{2.4f, 2.2f, 9}, kTrailerCentre{0, 2, 0};
// The order matters: the two front wheels come first. BareCity::step steers indices 0 and 1 and
// drives 2 and 3, and BareCity::addVehicle takes a positive z to mean a front wheel.
constexpr engine::Vec3 kTruckWheels[] = {
    {-1.1f, 0.9f, 2.3f}, {1.1f, 0.9f, 2.3f}, {-1.1f, 0.9f, -1.6f}, {1.1f, 0.9f, -1.6f}};
constexpr engine::Vec3 kTrailerWheels[] = {
    {-1.1f, 0.9f, 3.2f}, {1.1f, 0.9f, 3.2f}, {-1.1f, 0.9f, -3.2f}, {1.1f, 0.9f, -3.2f}};
// The trailer box reaches 4.5 ahead of its origin, so its front face is at -3.6 from the truck's
// origin. The chassis ends at -2.5, which leaves a gap of 1.1 with the hitch point, at -3, inside
// it.
constexpr float kTrailerBehind = -8.1f;
constexpr float kSteering = 0.4f;
// With the bare world's steering angle of 14 degrees and a wheelbase of 2.3 + 1.6 = 3.9, the
// radius is 3.9 / tan(14°), about 15.6.
constexpr float kCircle = 15;  // about the radius the trucks drive round (0.4 of full lock)

struct Box {
    engine::Vec3 position, size;
};

struct City {
    // One unit thick and centred at -0.5, so the top surface is at height 0, where the buildings
    // stand.
    Box ground{{0, -0.5f, 0}, {400, 1, 400}};
    std::vector<Box> buildings;  // 499: with the ground, 500 static boxes
    std::vector<Box> triggers;   // 100
    std::vector<engine::Vec3> trucks{{-40, 0.05f, 0}, {0, 0.05f, -40}, {40, 0.05f, 0}};
};

// The trucks circle in an open square in the middle; the buildings stand in blocks around
// it; a ring of trigger volumes lies on each truck's circle and the rest in the streets.
City makeCity() {
    City c;
    // Cells lie 12 apart in rows of 30, and the skipped square takes 13 by 13 of them. The 499th
    // building is therefore cell 667, in the row at z = 84, and the grid ends there, unfinished on
    // that side.
    for (int i = 0; c.buildings.size() < 499; ++i) {
        const int gx = i % 30 - 15, gz = i / 30 - 15;
        const float x = gx * 12.0f, z = gz * 12.0f;
        if (std::fabs(x) < 80 && std::fabs(z) < 80) continue;
        // Heights cycle through 6, 14, 22, 10 and 18. Placing the centre at half the height puts
        // each base on the ground.
        const float h = 6 + static_cast<float>((i * 7) % 5) * 4;
        c.buildings.push_back({{x, h / 2, z}, {8, h, 8}});
    }
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 20; ++k) {
            // Steps of 18 degrees. At k = 0 the volume surrounds the truck's starting point, and
            // at k = 5 it is 15 ahead and 15 to the +x side. Neighbouring centres are about 4.7
            // apart, so a vehicle keeps entering and leaving volumes as it circles.
            const float a = static_cast<float>(k) / 20 * 6.2831853f;
            const engine::Vec3 centre = c.trucks[t] + engine::Vec3{kCircle, 0, 0};
            c.triggers.push_back(
                {centre + engine::Vec3{-kCircle * std::cos(a), 1.5f, kCircle * std::sin(a)},
                 {3, 3, 3}});
        }
    // The rings gave 60 volumes, so this adds 40, from x = -114 to 120. At z = 90 they clear the
    // building row that ends at z = 88.
    for (int k = 0; c.triggers.size() < 100; ++k)
        c.triggers.push_back({{-114 + 6.0f * static_cast<float>(k), 1.5f, 90}, {4, 3, 2}});
    return c;
}

// --- through the engine ----------------------------------------------------------------------

class ContactCounter : public engine::Component {
public:
    long contacts = 0;
    void onTriggerEnter(engine::Component&) override { ++contacts; }
    void onTriggerStay(engine::Component&) override { ++contacts; }
    void onTriggerExit(engine::Component&) override { ++contacts; }
};

void addBox(engine::Scene& s, const char* name, const Box& b, bool trigger) {
    engine::SceneObject& o = s.createObject(name);
    o.setPosition(b.position);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.setSize(b.size);
    c.setTrigger(trigger);
}

// The object's origin is the vehicle's origin, and the box is offset from it by its centre. The
// wheels are child objects placed in the vehicle's local space, so they need no correction for
// that centre, unlike in BareCity::addVehicle.
engine::SceneObject& addVehicle(engine::Scene& s, engine::Vec3 at, float mass, engine::Vec3 size,
                                engine::Vec3 centre, const engine::Vec3 (&wheels)[4]) {
    engine::SceneObject& o = s.createObject("Vehicle");
    o.setPosition(at);
    o.addComponent<engine::RigidBody>().mass = mass;
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setCenter(centre);
    for (const engine::Vec3& w : wheels) {
        engine::SceneObject& wo = s.createObject("Wheel", &o);
        wo.setLocalPosition(w);
        auto& wc = wo.addComponent<engine::WheelCollider>();
        wc.suspensionDistance = 0.4f;
    }
    // The counter sits on the vehicles, not on the volumes, so the total is of events delivered to
    // the five vehicles.
    o.addComponent<ContactCounter>();
    return o;
}

void buildCityScene(engine::Scene& s) {
    const City city = makeCity();
    addBox(s, "Ground", city.ground, false);
    for (const Box& b : city.buildings) addBox(s, "Building", b, false);
    for (const Box& b : city.triggers) addBox(s, "Volume", b, true);
    for (int t = 0; t < 3; ++t) {
        engine::SceneObject& truck =
            addVehicle(s, city.trucks[t], 4500, kChassisSize, kChassisCentre, kTruckWheels);
        auto& controller = truck.addComponent<engine::VehicleController>();
        controller.maxSpeed = 25;
        // Throttle and steering are set once and held, so the trucks circle without any input
        // during the measurement.
        controller.setThrottle(1);
        controller.setSteering(kSteering);
        // The last truck runs alone, so there are five vehicles and two hitches, as in BareCity.
        if (t == 2) continue;
        addVehicle(s, city.trucks[t] + engine::Vec3{0, 0, kTrailerBehind}, 3500, kTrailerSize,
                   kTrailerCentre, kTrailerWheels);
        engine::SceneObject& hitch = s.createObject("Hitch", &truck);
        hitch.setLocalPosition({0, 1.2f, -3});
        hitch.addComponent<engine::TrailerHitch>();
    }
}

void BM_PhysicsStepCity(benchmark::State& state) {
    // Declared before the engine, so that it is destroyed after it: the engine is given this
    // object by reference.
    engine::VehiclePackage vehicles;
    engine::Engine e;
    e.provide<engine::VehiclePackage>(vehicles);
    e.scenes().registerScene("City", [](engine::Engine& en, const std::string& n) {
        auto s = std::make_unique<engine::Scene>(en, n);
        buildCityScene(*s);
        return s;
    });
    e.scenes().loadNow("City");
    e.runFrames(50, 0.02);  // settled on the wheels, hitches coupled, under way
    for (auto _ : state) e.frame(0.02);
    long contacts = 0;
    for (ContactCounter* c : e.activeScene()->findAll<ContactCounter>()) contacts += c->contacts;
    // The counters have been running since the scene was loaded, so the 50 warm-up frames belong
    // in the divisor too.
    state.counters["events_per_step"] =
        static_cast<double>(contacts) / static_cast<double>(state.iterations() + 50);
}
BENCHMARK(BM_PhysicsStepCity)->Unit(benchmark::kMicrosecond);

// --- the same bodies in a bare Bullet world ----------------------------------------------------

class BareCity {
public:
    explicit BareCity(bool withTriggers) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);  // as any city-sized Bullet program would
        const City city = makeCity();
        addStatic(city.ground, false);
        for (const Box& b : city.buildings) addStatic(b, false);
        if (withTriggers)
            for (const Box& b : city.triggers) addStatic(b, true);
        for (int t = 0; t < 3; ++t) {
            // This reference stays valid when the trailer is added below, because vehicles_ holds
            // pointers and growing it does not move the Vehicle itself.
            Vehicle& truck =
                addVehicle(city.trucks[t], 4500, kChassisSize, kChassisCentre, kTruckWheels);
            truck.driven = true;
            if (t == 2) continue;
            Vehicle& trailer = addVehicle(city.trucks[t] + engine::Vec3{0, 0, kTrailerBehind}, 3500,
                                          kTrailerSize, kTrailerCentre, kTrailerWheels);
            // One world point expressed in each body's own frame. Body origins are the box
            // centres, so it becomes (0, -0.5, -3.5) for the truck and (0, -0.8, 5.1) for the
            // trailer. The joint starts with no error to correct.
            const btVector3 hitch = toBt(city.trucks[t] + engine::Vec3{0, 1.2f, -3});
            joints_.push_back(std::make_unique<btPoint2PointConstraint>(
                *truck.body, *trailer.body,
                truck.body->getCenterOfMassTransform().inverse() * hitch,
                trailer.body->getCenterOfMassTransform().inverse() * hitch));
            // The true turns off collisions between the two linked bodies.
            world_.addConstraint(joints_.back().get(), true);
        }
    }

    // The world holds raw pointers, and the members declared after it are destroyed before it.
    // Everything must therefore be taken out first: joints before the bodies they link, and each
    // vehicle action before its body.
    ~BareCity() {
        for (auto& j : joints_) world_.removeConstraint(j.get());
        for (auto& v : vehicles_) {
            world_.removeAction(v->vehicle.get());
            world_.removeRigidBody(v->body.get());
        }
        for (auto& b : statics_) world_.removeRigidBody(b.get());
    }

    void step(float dt) {
        for (auto& v : vehicles_) {
            if (!v->driven) continue;
            const btVector3 forward = v->body->getWorldTransform().getBasis().getColumn(2);
            const float kmh = v->body->getLinearVelocity().dot(forward) * 3.6f;
            // Full pull is 3250 on each driven wheel up to 22 km/h, fading to nothing at 25, the
            // maxSpeed given to the engine's trucks. At 23.5 km/h it is half, 1625.
            const float pull = std::clamp((25 - kmh) / 3, 0.0f, 1.0f) * 130 * 25 / 2 / 0.5f;
            for (int i = 0; i < 4; ++i) {
                v->vehicle->applyEngineForce(i >= 2 ? pull : 0, i);
                // 0.4 of a 35 degree lock is 14 degrees, passed in radians as about 0.244.
                v->vehicle->setSteeringValue(i < 2 ? kSteering * 35 * 0.0174533f : 0, i);
            }
        }
        // With zero substeps allowed, Bullet advances by exactly dt in a single step, with no time
        // carried over or interpolated. One call is one physics step.
        world_.stepSimulation(dt, 0, dt);
    }

private:
    // Each member points to ones declared above it, so the order matters: destruction runs
    // upwards, from the vehicle to its box.
    struct Vehicle {
        std::unique_ptr<btBoxShape> box;
        std::unique_ptr<btCompoundShape> shape;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
        std::unique_ptr<btRaycastVehicle> vehicle;
        bool driven = false;
    };

    static btVector3 toBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }

    void addStatic(const Box& b, bool trigger) {
        shapes_.push_back(std::make_unique<btBoxShape>(toBt(b.size * 0.5f)));
        // Zero mass makes the body static, and addRigidBody then filters out static against static
        // pairs, so volumes and buildings are not tested against each other.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes_.back().get());
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(toBt(b.position));
        statics_.push_back(std::make_unique<btRigidBody>(info));
        // The flag is added to the existing ones, since overwriting them would lose the static
        // flag.
        if (trigger)
            statics_.back()->setCollisionFlags(statics_.back()->getCollisionFlags() |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.addRigidBody(statics_.back().get());
    }

    Vehicle& addVehicle(engine::Vec3 at, float mass, engine::Vec3 size, engine::Vec3 centre,
                        const engine::Vec3 (&wheels)[4]) {
        auto v = std::make_unique<Vehicle>();
        v->box = std::make_unique<btBoxShape>(toBt(size * 0.5f));
        v->shape = std::make_unique<btCompoundShape>();
        btTransform child(btQuaternion::getIdentity(), btVector3(0, 0, 0));
        v->shape->addChildShape(child, v->box.get());  // the box about its own centre of mass
        btVector3 inertia;
        // Without this the body would have zero inertia, which Bullet treats as unable to rotate.
        v->shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, v->shape.get(), inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(toBt(at + centre));
        v->body = std::make_unique<btRigidBody>(info);
        // A sleeping body would make the steps cheaper, and applying an engine force does not wake
        // it.
        v->body->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(v->body.get());
        const btRaycastVehicle::btVehicleTuning tuning;
        v->raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        v->vehicle = std::make_unique<btRaycastVehicle>(tuning, v->body.get(), v->raycaster.get());
        v->vehicle->setCoordinateSystem(0, 1, 2);
        for (const engine::Vec3& w : wheels) {
            // Connection points are relative to the body's origin, which is the box centre: a
            // truck's first wheel goes to (-1.1, -0.8, 1.8). The returned reference points into
            // the vehicle's wheel array, so it must not be kept past the next addWheel.
            btWheelInfo& info2 =
                v->vehicle->addWheel(toBt(w - centre), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                     0.4f, 0.5f, tuning, w.z > 0);
            info2.m_suspensionStiffness = 40;
            info2.m_wheelsDampingCompression = info2.m_wheelsDampingRelaxation = 4;
            info2.m_frictionSlip = 2;
            info2.m_maxSuspensionForce = 1e30f;
            info2.m_maxSuspensionTravelCm = 40;
        }
        world_.addAction(v->vehicle.get());
        vehicles_.push_back(std::move(v));
        return *vehicles_.back();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Built from the four members above, so it must follow them, and it must precede the
    // containers below, whose bodies and joints go first.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::vector<std::unique_ptr<Vehicle>> vehicles_;
    std::vector<std::unique_ptr<btPoint2PointConstraint>> joints_;
};

void BM_BulletStepCity(benchmark::State& state) {
    // A fresh city and the same 50 steps of 0.02 s as the engine's benchmark, so both are timed
    // from the same stage of the drive.
    BareCity city(true);
    for (int i = 0; i < 50; ++i) city.step(0.02f);
    for (auto _ : state) city.step(0.02f);
}
BENCHMARK(BM_BulletStepCity)->Unit(benchmark::kMicrosecond);

// For scale only: the bare world without its trigger volumes.
void BM_BulletStepCityNoTriggers(benchmark::State& state) {
    BareCity city(false);
    for (int i = 0; i < 50; ++i) city.step(0.02f);
    for (auto _ : state) city.step(0.02f);
}
BENCHMARK(BM_BulletStepCityNoTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace

TC_COMPONENT(ContactCounter, "BenchContactCounter") {}

// The goal is against the bare world with its trigger volumes; the ratio against the bare
// world without them is printed too, to show what the trigger pass costs on its own.
int main(int argc, char** argv) {
    // These names must match the registered ones, which have no suffix because the benchmarks take
    // no Arg. The last figure is in seconds: 500 microseconds a step.
    return bench::runAndCompare(argc, argv,
                                {{"BM_PhysicsStepCity", "BM_BulletStepCity", 1.5},
                                 {"BM_PhysicsStepCity", "BM_BulletStepCityNoTriggers", 1.5}},
                                {{"BM_PhysicsStepCity", 0.5e-3}});
}
