#pragma once
// The physics of one scene: a Bullet world stepped in the engine's fixed step, the bodies,
// colliders, wheels and hitches of the scene's objects, and the trigger contacts between them.
//
// Components find their world themselves (PhysicsWorld::of(scene)); game code rarely needs
// it. Bullet stays behind the Impl: nothing outside engine/physics sees a Bullet type.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/scene.hpp"
#include "engine/math/quat.hpp"

namespace engine {

class BoxCollider;
class RigidBody;
class TrailerHitch;
class WheelCollider;

namespace physics_detail {
struct BodyRecord;
struct ColliderRecord;
struct WheelRecord;
struct HitchRecord;
}  // namespace physics_detail

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The scene's world, made on first use.
    static PhysicsWorld& of(Scene& scene) { return scene.system<PhysicsWorld>(); }

    // One physics step: scripted moves and changed fields go in, Bullet steps, poses come
    // back out, and the trigger events of the step are delivered (see README.md).
    void fixedStep(float dt) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Whether an entered contact is open between `volume` and a box of `subject` (its own or
    // one of its body's), after the last step.
    bool inContact(const SceneObject& subject, const Component& volume) const;

    // While a pair is held, its contacts go on as usual but neither side hears of them: a
    // scripted contact of the same pair (a scenario's touch) speaks for it meanwhile, so that
    // the pair still hears one entry, one stay per step and one exit. `subject` is the
    // component whose object hears for the subject's boxes, as in `inContact`.
    void holdReports(Component& subject, Component& volume);
    void releaseReports(const Component& subject, const Component& volume);

    // For tests and diagnostics.
    std::size_t bodyCount() const;
    std::size_t contactCount() const;  // trigger contacts open after the last step
    std::uint64_t stepCount() const;

private:
    friend class RigidBody;
    friend class BoxCollider;
    friend class WheelCollider;
    friend class TrailerHitch;

    physics_detail::BodyRecord* addBody(RigidBody& body);
    void removeBody(physics_detail::BodyRecord* record);
    physics_detail::ColliderRecord* addCollider(BoxCollider& collider);
    void removeCollider(physics_detail::ColliderRecord* record);
    void colliderChanged(physics_detail::ColliderRecord& record);
    physics_detail::WheelRecord* addWheel(WheelCollider& wheel);
    void removeWheel(physics_detail::WheelRecord* record);
    physics_detail::HitchRecord* addHitch(TrailerHitch& hitch);
    void removeHitch(physics_detail::HitchRecord* record);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
