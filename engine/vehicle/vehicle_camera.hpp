#pragma once
// The camera that follows a vehicle: it glides its own object toward a point behind and
// above the vehicle and turns it to look at the vehicle, a little every frame, after
// everything else of the frame has moved (late per-frame step). A trailer coupled behind the
// vehicle moves the camera farther back and higher, so that both stay in view.

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {

class TrailerHitch;
class VehicleController;

class VehicleCamera : public Component {
public:
    // None, or a vehicle that has been destroyed: the camera stays where it is.
    ComponentRef<VehicleController> followedVehicle;
    float followHeight = 2.5f;  // metres above the vehicle
    float followDistance = 7;   // metres behind it
    float followRate = 4;       // per second: the share of the way the camera moves each frame
    float turnRate = 6;         // per second, for its turn toward the vehicle
    float lookHeight = 1.2f;    // metres above the vehicle's origin the camera looks at
    // Added to the follow distance and height: the game's scripts give those for a vehicle of
    // their own size, and a longer vehicle keeps the camera clear of its body with these.
    float distanceOffset = 0;
    float heightOffset = 0;
    // Added on top while the vehicle pulls a coupled trailer (a TrailerHitch on it holds one),
    // so that the camera frames truck and trailer, as truck games do; eased in and out at
    // `coupledRate` per second.
    float coupledDistance = 0;
    float coupledHeight = 0;
    float coupledRate = 0.8f;

    // How far the trailer's framing has come in: 0 none, 1 all of it.
    float coupledShare() const { return coupledShare_; }

    // Puts the camera at its follow pose at once (a cut rather than a glide).
    void snapToVehicle();

    void lateUpdate() override;

private:
    VehicleController* followed();
    bool pullsTrailer(const SceneObject& vehicle);
    void findHitches(const SceneObject& o);
    void followPose(const VehicleController& v, Vec3& position, Quat& rotation) const;

    float coupledShare_ = 0;
    // The hitches on the followed vehicle and below it, looked for again only when it is
    // another vehicle or the scene's objects or components changed.
    std::vector<const TrailerHitch*> hitches_;
    const SceneObject* hitchesOf_ = nullptr;
    std::uint64_t hitchesVersion_ = 0;
};

}  // namespace engine
