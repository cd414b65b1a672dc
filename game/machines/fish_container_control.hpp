#pragma once
// The tipping fish container of the fish-ship level. Its slider tips the container; once it
// is tipped past a small angle the open-gate button shows, and the level manager's
// OpngateLvl5 starts the unloading sequence here through `Instance`: the fish and water pour
// out, the gates close, the container tips back and the level completes.

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace game {

class FishContainerControl : public engine::Component {
public:
    // Published in the start step.
    static inline engine::Published<FishContainerControl> Instance;

    engine::ObjectRef containers;                 // the body that tips
    engine::ObjectRef FallingWater;               // shown while the fish pour out
    engine::ComponentRef<engine::Slider> Slider;  // the tipping control
    float MaxValue = 0;                           // tilt in degrees at slider value 1
    float smooth = 0;                             // easing rate of the tilt, per second

    // A tilt above this slider value offers the open-gate button.
    static constexpr float kOpenGateTilt = 0.02f;
    // Where the slider is put once the fish are out: the container eases back almost level.
    static constexpr float kRestTilt = 0.001f;

    void start() override;
    void lateUpdate() override;

    void CorotuineStart();
    engine::TimedSequence Things();
};

}  // namespace game
