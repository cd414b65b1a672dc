#pragma once
// An engine with a log and the null audio backend, and one empty scene made active.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/media/audio.hpp"
#include "engine/services/log.hpp"

namespace mediatest {

class MediaTest : public ::testing::Test {
protected:
    MediaTest() {
        engine.provide(log);
        engine.provide(audio);
        engine.scenes().registerScene("Test", [](engine::Engine& e, const std::string& name) {
            return std::make_unique<engine::Scene>(e, name);
        });
        engine.scenes().loadNow("Test");
        scene = engine.activeScene();
    }

    engine::NullAudioBackend& speakers() { return *audio.nullBackend(); }
    engine::SceneObject& make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene->createObject(name, parent);
    }
    // Frames of `dt` seconds until `seconds` have passed.
    void run(double seconds, double dt = 0.02) {
        engine.runFrames(static_cast<int>(std::lround(seconds / dt)), dt);
    }

    // Declared before the engine, so that they outlive the scenes that use them.
    engine::Log log;
    engine::Audio audio;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

}  // namespace mediatest
