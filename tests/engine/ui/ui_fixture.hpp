#pragma once
// One active scene with a component that counts the operations the widgets call.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/services/log.hpp"

namespace uitest {

// Stands in for the menus and the level manager: records every operation called on it.
class Menu : public engine::Component {
public:
    std::vector<std::string> calls;
    void Pause() { calls.push_back("Pause"); }
    void LevelSelect(int level) { calls.push_back("LevelSelect " + std::to_string(level)); }
    void Slider() { calls.push_back("Slider"); }
    void SliderBtonBig() { calls.push_back("SliderBtonBig"); }
    void SliderBtonSmall() { calls.push_back("SliderBtonSmall"); }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine.provide(log);
        engine.scenes().registerScene("Menu", [](engine::Engine& e, const std::string& name) {
            return std::make_unique<engine::Scene>(e, name);
        });
        engine.scenes().loadNow("Menu");
        scene = engine.activeScene();
        menuObject = &scene->createObject("Manager");
        menu = &menuObject->addComponent<Menu>();
    }

    engine::Log log;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::SceneObject* menuObject = nullptr;
    Menu* menu = nullptr;
};

}  // namespace uitest
