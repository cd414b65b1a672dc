#pragma once
// The base of every behaviour: the engine calls its hooks, it owns its timed sequences and
// delayed calls, and it knows its object, scene and engine.
//
// Hooks, in the order the engine calls them (see engine/core/README.md for the frame):
//   awake       once, when its object is first active in the hierarchy of a live scene
//   onEnable    each time it becomes active and enabled; onDisable each time it stops being
//               so, also when its object is destroyed or its scene unloads while it is active
//   start       once, before its first update or fixed step
//   update, lateUpdate, fixedUpdate
//   onTriggerEnter / Stay / Exit, with the other collider

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timed_sequence.hpp"

namespace engine {

class Engine;
class Scene;
class SceneObject;
class Scheduler;
struct TypeInfo;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Components come from a pool that keeps them close together (component_pool.hpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }

    // The component's own switch; it acts only while its object is active, too.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return enabledState_; }
    bool started() const { return started_; }
    // Whether its per-frame and fixed steps run: started, and active and enabled.
    bool runsSteps() const { return runsSteps_; }

    // --- hooks -----------------------------------------------------------------------------
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Component& /*other*/) {}
    virtual void onTriggerStay(Component& /*other*/) {}
    virtual void onTriggerExit(Component& /*other*/) {}
    virtual void onDestroy() {}

    // --- timed sequences -------------------------------------------------------------------
    // Starts a sequence; its first step runs inside this call. `name` must outlive it (a
    // literal, or a registered name).
    SequenceId startSequence(TimedSequence sequence, std::string_view name = "(unnamed)");
    // Starts a sequence registered for this component's type under `name`.
    SequenceId startSequence(std::string_view name);
    // Starts a registered sequence by reference: startSequence(&GameManager::FailWait).
    template <class T>
    SequenceId startSequence(TimedSequence (T::*member)()) {
        return startSequence((static_cast<T*>(this)->*member)(), registeredName(member));
    }
    void stopSequence(SequenceId id);
    void stopAllSequences();
    bool isRunning(SequenceId id) const;
    // The names of the running sequences, oldest first; a name repeats for each one running.
    std::vector<std::string_view> runningSequences() const;
    bool isSequenceRunning(std::string_view name) const;

    // --- delayed calls ---------------------------------------------------------------------
    // Calls this component's registered operation `name` once, after `seconds` of game time.
    void invoke(std::string_view operation, double seconds);
    void cancelInvokes();
    bool isInvoking() const;

    // --- reflection ------------------------------------------------------------------------
    // Calls a registered operation by name, as a button does.
    void call(std::string_view operation, int argument = 0);

    // The token that WeakRef and Published watch; it expires when this component dies.
    std::weak_ptr<const void> lifeToken() const {
        if (!life_ && !destroyed_) life_ = std::make_shared<const int>(0);
        return life_;
    }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Scheduler;

    template <class T>
    std::string_view registeredName(TimedSequence (T::*member)()) const;
    Scheduler& scheduler() const;
    void setEnabledState(bool on) {
        enabledState_ = on;
        runsSteps_ = on && started_;
    }
    void markStarted() {
        started_ = true;
        runsSteps_ = enabledState_;
    }

    // The flag the per-frame dispatch reads sits first, beside the virtual table pointer:
    // started and active, kept in step with the two below by setEnabledState/markStarted.
    bool runsSteps_ = false;
    bool enabledState_ = false;  // onEnable was the last of onEnable/onDisable called
    bool started_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool retired_ = false;  // being destroyed: it starts no more sequences
    std::uint32_t firstSequence_ = kNoSlot;
    std::uint32_t serial_ = 0;  // creation order within the run, for stable ordering
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    // Made when a reference first asks for it, so that most components never allocate one.
    mutable std::shared_ptr<const int> life_;
};

}  // namespace engine

#include "engine/core/type_registry.hpp"

namespace engine {

template <class T>
std::string_view Component::registeredName(TimedSequence (T::*member)()) const {
    for (const SequenceInfo& s : type_->sequences) {
        const auto* m = std::any_cast<TimedSequence (T::*)()>(&s.member);
        if (m && *m == member) return s.name;
    }
    return "(unnamed)";
}

}  // namespace engine
