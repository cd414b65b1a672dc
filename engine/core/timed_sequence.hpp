#pragma once
// Timed sequences: routines of a component that run in steps, written as C++20 coroutines.
//
//     engine::TimedSequence GameManager::FailWait() {
//         Adsloading->show();
//         co_await engine::seconds(2);   // scaled game time
//         panels[0]->show();
//     }
//
// Calling FailWait() only makes the sequence; Component::startSequence runs its first step at
// once, inside the call, and hands it to the engine's Scheduler. A sequence ends after its last
// step, or when its component's object is hidden or destroyed, or its scene unloads.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Component;
class Scheduler;

inline constexpr std::uint32_t kNoSlot = UINT32_MAX;

// Game time adds up frame times that decimals cannot hold exactly (1/50 s a hundred times is
// not quite 2 s), so a wait or a delayed call that falls due within a microsecond of a frame
// is due in that frame: a chain of waits in whole frames never drifts by a frame per wait.
inline constexpr double kWakeTolerance = 1e-6;

class [[nodiscard]] TimedSequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t slot = kNoSlot;
        std::exception_ptr error;

        TimedSequence get_return_object() {
            return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence() = default;
    TimedSequence(TimedSequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedSequence& operator=(TimedSequence&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the scheduler, which owns it from then on.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit TimedSequence(Handle h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable: resume once this many seconds of scaled game time have passed. A wait of zero
// or less still yields until the next frame.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Awaitable: resume on the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) {
    return WaitSeconds{s};
}
inline WaitFrame nextFrame() {
    return WaitFrame{};
}

// Identifies a started sequence; stale once the sequence has ended.
struct SequenceId {
    std::uint32_t slot = kNoSlot;
    std::uint32_t generation = 0;
};

}  // namespace engine
