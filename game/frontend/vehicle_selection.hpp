#pragma once
// The garage: the player steps through the trucks with previous and next, a camera glides to
// each truck's viewpoint, a truck not owned shows its price and a buy button, an owned one the
// price "0" and a select button. Buying takes the price from the stored cash; a rewarded ad
// unlocks the truck shown when the reward arrives. Select keeps the truck for the level and
// goes on to mode selection 6 s later, with an interstitial half way.

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"
#include "engine/math/vec3.hpp"

namespace engine {
class Camera;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game {

class VehicleSelectionN : public engine::Component {
public:
    // Published in the creation step; the reward grant asks it whether a garage is open.
    static inline engine::Published<VehicleSelectionN> instacne;

    std::vector<engine::ObjectRef> Vehicle;  // the truck shown for each vehicle index
    std::vector<int> VehiclePrice;           // parallel to Vehicle
    std::vector<engine::ObjectRef> target;   // the camera's viewpoint of each truck
    // Notices: 0 the cash is not enough, 1 the truck has been bought.
    std::vector<engine::ObjectRef> Panel;
    // The glide: rotation rate per second, and the position's smoothing time in seconds.
    float Smooth = 2;
    engine::ComponentRef<engine::Camera> Cam;
    engine::ObjectRef buyButton;
    engine::ObjectRef selectButton;
    engine::ComponentRef<engine::TextLabel> price;
    bool Move = false;  // the glide runs while set; the start sets it and nothing clears it

    void awake() override;
    void start() override;
    void lateUpdate() override;  // the camera glide

    void Left();
    void Right();
    void Buy();
    void Ok();
    void SelectVehicle();
    void Back();
    void Showinter();
    void RewardedAd();
    void RewardedByUnlock();
    void SetVehicle();

    engine::TimedSequence AdsLoadingg();

private:
    void showPanel(int index) const;
    void report(const std::string& message) const;

    engine::Vec3 velocity;  // the glide's spring velocity, carried from frame to frame
};

}  // namespace game
