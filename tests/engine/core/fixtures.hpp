#pragma once
// Small components that write down what the engine did to them, and a one-scene fixture.

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace coretest {

// Everything the recorders see, in order: "Early.start", "Late.update", ...
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public engine::Component {
public:
    std::string label = "Recorder";
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void fixedUpdate() override { note("fixed"); }
    void onDestroy() override { note("destroy"); }

protected:
    void note(const char* hook) { journal().push_back(label + "." + hook); }
};

// Same hooks, registered with a lower execution order, so it runs first.
class EarlyRecorder : public Recorder {};

class Waiter : public engine::Component {
public:
    int steps = 0;
    float waitSeconds = 1;
    void Ping() { ++pings; }
    int pings = 0;
    engine::TimedSequence WaitOnce() {
        ++steps;
        co_await engine::seconds(waitSeconds);
        ++steps;
    }
    engine::TimedSequence FrameTwice() {
        ++steps;
        co_await engine::nextFrame();
        ++steps;
        co_await engine::nextFrame();
        ++steps;
    }
};

class Linker : public engine::Component {
public:
    engine::ObjectRef target;
    engine::ComponentRef<Waiter> waiter;
    std::vector<engine::ObjectRef> list;
    int number = 0;
};

struct SceneFixture {
    engine::Engine engine;
    engine::Scene* scene = nullptr;

    // Registers a scene built by `fill` under `name` and makes it active.
    template <class Fill>
    engine::Scene& open(const std::string& name, Fill fill) {
        if (!engine.scenes().has(name))
            engine.scenes().registerScene(name, [fill](engine::Engine& e, const std::string& n) {
                auto s = std::make_unique<engine::Scene>(e, n);
                fill(*s);
                return s;
            });
        engine.scenes().loadNow(name);
        scene = engine.activeScene();
        return *scene;
    }
};

}  // namespace coretest
