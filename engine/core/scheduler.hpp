#pragma once
// The one scheduler that resumes every timed sequence on game time.
//
// Waits sit in a binary heap ordered by wake time, so a waiting sequence costs nothing per
// frame until it is due. Sequences live in slots with a generation: a heap entry whose
// sequence has ended meanwhile is recognised as stale and dropped when it surfaces.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/timed_sequence.hpp"

namespace engine {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Takes ownership of the sequence, runs its first step now and returns its id. `name` must
    // outlive the sequence (a literal or a registered name).
    SequenceId start(Component& owner, TimedSequence sequence, std::string_view name);

    // Ends the sequence. If it is running right now, it ends at its next wait.
    void stop(SequenceId id);
    void stopAllOf(Component& owner);

    bool running(SequenceId id) const;
    std::vector<std::string_view> namesOf(const Component& owner) const;
    std::size_t countOf(const Component& owner) const;
    std::size_t liveCount() const { return slots_.size() - freeSlots_.size(); }
    // Slots ever made: the most sequences that lived at once, since ended ones are reused.
    std::size_t slotCount() const { return slots_.size(); }

    // Resumes every sequence whose wait is over at game time `now`, and every frame wait made
    // before `frame`. Waits made while this runs are left for a later frame.
    void resumeDue(double now, std::uint64_t frame);

    // Called by the awaitables.
    void waitUntil(std::uint32_t slot, double wakeTime);
    void waitFrame(std::uint32_t slot);
    double now() const { return now_; }
    void setClock(double now, std::uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }

private:
    struct Slot {
        TimedSequence::Handle handle;
        Component* owner = nullptr;
        std::string_view name;
        std::uint32_t generation = 0;
        std::uint32_t prevOfOwner = kNoSlot;  // the owner's sequences form a linked list
        std::uint32_t nextOfOwner = kNoSlot;
        bool live = false;
        bool resuming = false;
        bool stopRequested = false;
    };
    struct Wait {
        double wakeTime;
        std::uint64_t order;  // first come, first resumed among equal wake times
        std::uint64_t frame;  // the frame in which the wait began
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct WaitLater {
        bool operator()(const Wait& a, const Wait& b) const {
            return a.wakeTime != b.wakeTime ? a.wakeTime > b.wakeTime : a.order > b.order;
        }
    };

    std::uint32_t allocate(Component& owner, TimedSequence::Handle h, std::string_view name);
    void release(std::uint32_t slot);
    void resume(std::uint32_t slot);
    bool current(std::uint32_t slot, std::uint32_t generation) const {
        return slot < slots_.size() && slots_[slot].live && slots_[slot].generation == generation;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Wait> timeWaits_;   // a heap under WaitLater
    std::vector<Wait> frameWaits_;  // in the order they were made
    std::vector<Wait> dueScratch_;  // reused each frame: no allocation once warmed up
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
