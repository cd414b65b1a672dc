#include "game/scripting/arrows.hpp"

#include "engine/core/scene_object.hpp"
#include "game/stage/scene_steps.hpp"

namespace game {

void Arrows::start() {
    startSequence("Arrowss");
}

// The next cycle starts at once in the step that puts the third arrow out, so the first
// arrow lights in that very frame: there is never a frame without a lit arrow.
engine::TimedSequence Arrows::Arrowss() {
    steps::show(Arrow1);
    co_await engine::seconds(Speed);
    steps::hide(Arrow1);
    steps::show(Arrow2);
    co_await engine::seconds(Speed);
    steps::hide(Arrow2);
    steps::show(Arrow3);
    co_await engine::seconds(Speed);
    steps::hide(Arrow3);
    startSequence("Arrowss");
}

}  // namespace game

TC_COMPONENT(game::Arrows, "Arrows") {
    using game::Arrows;
    type.field("Arrow1", &Arrows::Arrow1)
        .field("Arrow2", &Arrows::Arrow2)
        .field("Arrow3", &Arrows::Arrow3)
        .field("Speed", &Arrows::Speed)
        .sequence("Arrowss", &Arrows::Arrowss);
}
