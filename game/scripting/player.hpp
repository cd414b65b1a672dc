#pragma once
// The player's truck. For now only what the camera smoothing reads: the published reference
// and the flag that the level scripts set while they show a scripted view of the truck. The
// trigger reactions come with the toll plazas.

#include "engine/core/component.hpp"
#include "engine/core/weak_ref.hpp"

namespace game {

class Player : public engine::Component {
public:
    // Published in the start step.
    static inline engine::Published<Player> instance;

    // While set, the camera smoothing glides its own object to the level's viewpoint.
    bool SmoothCam = false;

    void start() override;
};

}  // namespace game
