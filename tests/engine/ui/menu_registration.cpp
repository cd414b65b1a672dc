// The stand-in menu of the widget tests, registered as the game's components are.

#include "engine/core/type_registry.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

TC_COMPONENT(uitest::Menu, "TestMenu") {
    type.op("Pause", &uitest::Menu::Pause)
        .op("LevelSelect", &uitest::Menu::LevelSelect)
        .op("Slider", &uitest::Menu::Slider)
        .op("SliderBtonBig", &uitest::Menu::SliderBtonBig)
        .op("SliderBtonSmall", &uitest::Menu::SliderBtonSmall);
}
