#pragma once
// One run of the game: the clock, the scheduler, the scenes and the services, and the frame
// that drives them. Hosts (the window, the headless runner, tests) call frame() with the real
// time that passed.

#include <any>
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/input_tap.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/core/weak_ref.hpp"

namespace engine {

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    Scene* activeScene() const { return scenes_.active(); }
    // Objects that live for the whole run (the ad service) are created here.
    Scene& persistentScene() { return *persistent_; }

    // One frame; `realDt` is the real time since the last one, in seconds.
    void frame(double realDt);
    void runFrames(int count, double realDt);

    // Services are passed in by the host and reached by type: engine().service<Audio>().
    // Each service type has a slot of its own, so that finding one (every vehicle, every
    // step) is an index, not a hash of the type's name.
    template <class S>
    void provide(S& service) {
        const std::size_t slot = serviceSlot<S>();
        if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
        services_[slot] = &service;
    }
    template <class S>
    S* findService() const {
        const std::size_t slot = serviceSlot<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
    }
    template <class S>
    S& service() const {
        if (S* s = findService<S>()) return *s;
        throw Error(std::string("no service of type ") + typeid(S).name() + " was provided");
    }

    // Delayed calls of a component's registered operations.
    void invoke(Component& target, std::string_view operation, double seconds);
    void cancelInvokes(const Component& target);
    bool isInvoking(const Component& target) const;
    std::size_t delayedCallCount() const { return delayed_.size(); }

    std::uint64_t nextSerial() { return ++serial_; }

    // The host's ear on the player's inputs (input_tap.hpp); nullptr: nobody listens.
    void setInputTap(InputTap* tap) { inputTap_ = tap; }
    bool inFrame() const { return inFrame_; }

private:
    friend class TakenInput;
    struct DelayedCall {
        double due;
        std::uint64_t order;
        std::uint64_t frame;
        WeakRef<Component> target;
        std::string operation;
    };
    void runDelayedCalls();
    template <class F>
    void forEachScene(F&& f) {
        f(*persistent_);
        if (Scene* s = scenes_.active()) f(*s);
    }

    Time time_;
    Scheduler scheduler_;
    Random random_;
    template <class S>
    static std::size_t serviceSlot() {
        static const std::size_t slot = nextServiceSlot();
        return slot;
    }
    static std::size_t nextServiceSlot();
    std::vector<void*> services_;  // by slot; a service's type is its slot's
    std::vector<DelayedCall> delayed_;
    std::uint64_t serial_ = 0;
    std::uint64_t delayedOrder_ = 0;
    InputTap* inputTap_ = nullptr;
    int inputDepth_ = 0;  // inputs being taken, one inside another
    bool inFrame_ = false;
    // Declared last: scenes go first, while the scheduler and services still stand.
    std::unique_ptr<Scene> persistent_;
    SceneManager scenes_;
};

}  // namespace engine
