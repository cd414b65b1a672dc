#pragma once
// A coupling between the body it sits on (the tractor: the nearest rigid body at or above its
// object) and a trailer, which lasts while the hitch's object is shown and the hitch is on.
// The joint is a ball joint at the hitch object's position, taken where the two bodies stand
// at the moment of coupling, so coupling never yanks either of them.

#include "engine/core/component.hpp"

namespace engine {

namespace physics_detail {
struct HitchRecord;
}

class RigidBody;

class TrailerHitch : public Component {
public:
    // The trailer to couple. When none is set, the hitch couples to the nearest other body
    // whose solid boxes come within `reach` of the hitch point when it is shown.
    ComponentRef<RigidBody> trailer;
    float reach = 1.5f;  // metres

    // The coupled trailer after the last physics step, or nullptr.
    RigidBody* coupledTrailer() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::HitchRecord* record_ = nullptr;
};

}  // namespace engine
