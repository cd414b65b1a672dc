#include "game/machines/tower_crane_control.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/slider.hpp"

namespace game {

void TowerCraneControl::start() {
    instance.publish(*this);
}

}  // namespace game

TC_COMPONENT(game::TowerCraneControl, "TowerCraneControl") {
    using game::TowerCraneControl;
    type.published(TowerCraneControl::instance)
        .field("Top", &TowerCraneControl::Top)
        .field("Hook", &TowerCraneControl::Hook)
        .field("Rope", &TowerCraneControl::Rope)
        .field("MySliderTop", &TowerCraneControl::MySliderTop)
        .field("MysliderHook", &TowerCraneControl::MysliderHook)
        .field("MaxValueHook", &TowerCraneControl::MaxValueHook)
        .field("MaxValueRope", &TowerCraneControl::MaxValueRope)
        .field("smooth", &TowerCraneControl::smooth)
        .field("TrailerBody", &TowerCraneControl::TrailerBody)
        .field("Ship", &TowerCraneControl::Ship)
        .field("FishContainer", &TowerCraneControl::FishContainer)
        .field("Lvl6Log1", &TowerCraneControl::Lvl6Log1)
        .field("Lvl6Log2", &TowerCraneControl::Lvl6Log2)
        .field("PickBox", &TowerCraneControl::PickBox)
        .field("PickBox1", &TowerCraneControl::PickBox1)
        .field("DropBox", &TowerCraneControl::DropBox)
        .field("DropBox1", &TowerCraneControl::DropBox1)
        .field("AfterDropPos", &TowerCraneControl::AfterDropPos)
        .field("AfterDropPos1", &TowerCraneControl::AfterDropPos1);
}
