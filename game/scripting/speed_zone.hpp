#pragma once
// The stretches where the truck gets lighter and stronger: entering "SpeedInc" sets the light
// values, leaving "SpeedDec" the heavy ones again. Both change `Trailer` entries 0, 6 and 8
// in every level, whichever trailer the level uses: those are the trailers that drive
// through the stretches.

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
