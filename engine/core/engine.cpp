/*
 * Runs the game frame by frame: it moves the clocks on, then takes the persistent scene and after
 * it the active one through each stage. Delayed calls wait in a heap with the earliest at the
 * front and run between the updates and the late updates. Inputs are counted by depth, so that the
 * tap hears just the outermost one, and the flag that frame() raises keeps it from hearing those
 * made inside a frame.
 */
#include "engine/core/engine.hpp"

#include <algorithm>
#include <atomic>
#include <exception>

namespace engine {

// The count is shared by the whole process, so a service type has the same slot in every engine.
// It is atomic because two types may ask for their first slot on different threads.
std::size_t Engine::nextServiceSlot() {
    static std::atomic<std::size_t> slots{0};
    return slots++;
}

// The persistent scene is built before scenes_, so its activation waits for the body, when every
// member stands.
Engine::Engine() : persistent_(std::make_unique<Scene>(*this, "(whole run)")), scenes_(*this) {
    persistent_->activate();
}

Engine::~Engine() {
    scenes_.unloadActive();
    persistent_->unload();
}

// One frame, in the order engine/core/README.md gives.
void Engine::frame(double realDt) {
    // Lowers the flag also when a hook throws; otherwise the tap would hear no input made after
    // that.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    time_.unscaledDeltaTime = static_cast<float>(realDt);
    time_.unscaledTime += realDt;
    const double scaledDt = realDt * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaledDt);
    time_.time += scaledDt;
    ++time_.frameCount;
    scheduler_.setClock(time_.time, time_.frameCount);

    // 1. The scene change asked for during the last frame.
    scenes_.applyPending();

    // 2. Start steps of what became active.
    forEachScene([](Scene& s) { s.runStarts(); });

    // 3. Fixed steps, as many as the scaled time holds.
    time_.fixedAccumulator += scaledDt;
    // With a step of 0.02 and 0.05 of scaled time, two steps run and 0.01 is carried over. The
    // tolerance lets a sum that rounding left a hair short count as a full step. The time scale is
    // read again on each turn, so a step that sets it to 0 ends the loop.
    while (time_.timeScale > 0 && time_.fixedAccumulator >= time_.fixedDeltaTime - 1e-9) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Hooks that read deltaTime during a fixed step get the step's length; the frame's own
        // value is put back afterwards.
        time_.deltaTime = time_.fixedDeltaTime;
        forEachScene([](Scene& s) { s.runFixedUpdates(); });
        forEachScene([this](Scene& s) { s.runSystems(time_.fixedDeltaTime); });
        time_.inFixedStep = false;
        time_.deltaTime = static_cast<float>(scaledDt);
    }
    // The tolerance can leave the remainder just below zero.
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;

    // 4. Per-frame hooks.
    forEachScene([](Scene& s) { s.runUpdates(); });

    // 5. Sequences whose wait is over, frame waits, then delayed calls.
    scheduler_.resumeDue(time_.time, time_.frameCount);
    runDelayedCalls();

    // 6. Late per-frame hooks.
    forEachScene([](Scene& s) { s.runLateUpdates(); });

    // 7. Destroys asked for during the frame (drawing is the host's, after this returns).
    forEachScene([](Scene& s) { s.flushDestroys(); });
}

void Engine::runFrames(int count, double realDt) {
    for (int i = 0; i < count; ++i) frame(realDt);
}

TakenInput::TakenInput(Engine& engine, InputKind kind, const Component& control, float value)
    : engine_(engine) {
    if (engine.inputTap_ && engine.inputDepth_ == 0 && !engine.inFrame_)
        engine.inputTap_->input(kind, control, value);
    // The depth rises even without a tap, so one set while an input is being taken does not hear
    // the inputs inside it.
    ++engine.inputDepth_;
}

TakenInput::TakenInput(Engine& engine, const std::string& scene, bool now) : engine_(engine) {
    if (engine.inputTap_ && engine.inputDepth_ == 0 && !engine.inFrame_)
        engine.inputTap_->sceneLoad(scene, now);
    ++engine.inputDepth_;
}

TakenInput::~TakenInput() {
    --engine_.inputDepth_;
}

namespace {
struct DueLater {
    template <class D>
    bool operator()(const D& a, const D& b) const {
        // The standard heap keeps its greatest element in front, so calling the later one smaller
        // brings the earliest there. Calls due at the same time run in the order they were asked
        // for.
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};
}  // namespace

void Engine::invoke(Component& target, std::string_view operation, double seconds) {
    // The name is checked here, so a wrong one fails at the caller and not when the call falls
    // due.
    if (!target.type().operation(operation))
        throw Error("component " + target.type().name + " on '" + target.object().path() +
                    "' has no operation named '" + std::string(operation) + "' to call later");
    delayed_.push_back({time_.time + seconds, delayedOrder_++, time_.frameCount,
                        WeakRef<Component>(&target), std::string(operation)});
    std::push_heap(delayed_.begin(), delayed_.end(), DueLater{});
}

void Engine::cancelInvokes(const Component& target) {
    const auto before = delayed_.size();
    std::erase_if(delayed_, [&](const DelayedCall& d) { return d.target.get() == &target; });
    // Erasing from the middle breaks the heap order, so the heap is rebuilt, but only if something
    // went.
    if (delayed_.size() != before) std::make_heap(delayed_.begin(), delayed_.end(), DueLater{});
}

bool Engine::isInvoking(const Component& target) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const DelayedCall& d) { return d.target.get() == &target; });
}

// A call runs in a later frame than the one that asked for it: one asked for in frame 10 with 0
// seconds is put back there and runs in frame 11.
void Engine::runDelayedCalls() {
    std::vector<DelayedCall> due;
    std::vector<DelayedCall> later;
    while (!delayed_.empty() && delayed_.front().due <= time_.time + kWakeTolerance) {
        std::pop_heap(delayed_.begin(), delayed_.end(), DueLater{});
        DelayedCall d = std::move(delayed_.back());
        delayed_.pop_back();
        (d.frame < time_.frameCount ? due : later).push_back(std::move(d));
    }
    // These go back before any call runs, so that a call which asks about or cancels waiting calls
    // finds them in the heap.
    for (auto& d : later) {
        delayed_.push_back(std::move(d));
        std::push_heap(delayed_.begin(), delayed_.end(), DueLater{});
    }
    // As with sequences, one call that throws does not cancel the others due with it.
    std::exception_ptr firstError;
    for (auto& d : due) {
        try {
            // The target is looked up only now, since a call earlier in the list may have
            // destroyed it.
            if (Component* c = d.target.get()) c->call(d.operation);
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    // Leaves frame() as well, so the late updates and destroys of this frame do not run.
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace engine
