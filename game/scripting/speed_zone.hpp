#pragma once
// The stretches where the truck gets lighter and stronger: entering "SpeedInc" sets the light
// values, leaving "SpeedDec" the heavy ones again. Both change the trailers of every level
// whose row says its trailer drives through the stretches, whichever level is played.

namespace game {

class GameManager;

struct TruckLoad {
    float truckMass;
    float trailerMass;
    float engineTorque;
};

inline constexpr TruckLoad kLightLoad{2500, 2000, 130};
inline constexpr TruckLoad kHeavyLoad{4500, 3500, 110};

void setTruckLoad(GameManager& manager, const TruckLoad& load);

}  // namespace game
