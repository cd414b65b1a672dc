#include "engine/core/scheduler.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

void WaitSeconds::await_suspend(TimedSequence::Handle h) const {
    auto& p = h.promise();
    p.scheduler->waitUntil(p.slot, p.scheduler->now() + seconds);
}

void WaitFrame::await_suspend(TimedSequence::Handle h) const {
    auto& p = h.promise();
    p.scheduler->waitFrame(p.slot);
}

Scheduler::~Scheduler() {
    for (auto& s : slots_)
        if (s.live && s.handle) s.handle.destroy();
}

std::uint32_t Scheduler::allocate(Component& owner, TimedSequence::Handle h,
                                  std::string_view name) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.handle = h;
    s.owner = &owner;
    s.name = name;
    s.live = true;
    s.resuming = false;
    s.stopRequested = false;
    s.prevOfOwner = kNoSlot;
    s.nextOfOwner = owner.firstSequence_;
    if (owner.firstSequence_ != kNoSlot) slots_[owner.firstSequence_].prevOfOwner = index;
    owner.firstSequence_ = index;
    return index;
}

void Scheduler::release(std::uint32_t index) {
    Slot& s = slots_[index];
    if (s.prevOfOwner != kNoSlot)
        slots_[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
    else
        s.owner->firstSequence_ = s.nextOfOwner;
    if (s.nextOfOwner != kNoSlot) slots_[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
    TimedSequence::Handle h = s.handle;
    const std::uint32_t nextGeneration = s.generation + 1;
    s = Slot{};
    s.generation = nextGeneration;
    freeSlots_.push_back(index);
    if (h) h.destroy();
}

SequenceId Scheduler::start(Component& owner, TimedSequence sequence, std::string_view name) {
    // A component on its way out, or on a hidden object, starts nothing: hiding or destroying
    // would already have ended the sequence.
    if (owner.retired_ || owner.destroyed_ || !owner.object().activeInHierarchy()) return {};
    TimedSequence::Handle h = sequence.release();
    if (!h) return {};
    const std::uint32_t index = allocate(owner, h, name);
    h.promise().scheduler = this;
    h.promise().slot = index;
    const SequenceId id{index, slots_[index].generation};
    resume(index);
    return id;
}

// Runs one step. The slot vector may grow while the step runs (the step can start other
// sequences), so the slot is looked up again afterwards, never held by reference.
void Scheduler::resume(std::uint32_t index) {
    slots_[index].resuming = true;
    TimedSequence::Handle h = slots_[index].handle;
    h.resume();
    slots_[index].resuming = false;
    if (!h.done() && !slots_[index].stopRequested) return;
    std::exception_ptr error = h.promise().error;
    release(index);
    if (error) std::rethrow_exception(error);
}

void Scheduler::stop(SequenceId id) {
    if (!current(id.slot, id.generation)) return;
    if (slots_[id.slot].resuming)
        slots_[id.slot].stopRequested = true;
    else
        release(id.slot);
}

void Scheduler::stopAllOf(Component& owner) {
    std::uint32_t index = owner.firstSequence_;
    while (index != kNoSlot) {
        const std::uint32_t next = slots_[index].nextOfOwner;
        stop({index, slots_[index].generation});
        index = next;
    }
}

bool Scheduler::running(SequenceId id) const {
    return current(id.slot, id.generation) && !slots_[id.slot].stopRequested;
}

std::vector<std::string_view> Scheduler::namesOf(const Component& owner) const {
    std::vector<std::string_view> names;
    for (std::uint32_t i = owner.firstSequence_; i != kNoSlot; i = slots_[i].nextOfOwner)
        if (!slots_[i].stopRequested) names.push_back(slots_[i].name);
    std::reverse(names.begin(), names.end());  // oldest first
    return names;
}

std::size_t Scheduler::countOf(const Component& owner) const {
    std::size_t n = 0;
    for (std::uint32_t i = owner.firstSequence_; i != kNoSlot; i = slots_[i].nextOfOwner)
        if (!slots_[i].stopRequested) ++n;
    return n;
}

void Scheduler::waitUntil(std::uint32_t slot, double wakeTime) {
    timeWaits_.push_back({wakeTime, nextOrder_++, frame_, slot, slots_[slot].generation});
    std::push_heap(timeWaits_.begin(), timeWaits_.end(), WaitLater{});
}

void Scheduler::waitFrame(std::uint32_t slot) {
    frameWaits_.push_back({now_, nextOrder_++, frame_, slot, slots_[slot].generation});
}

void Scheduler::resumeDue(double now, std::uint64_t frame) {
    setClock(now, frame);
    dueScratch_.clear();
    // Waits over by time, in wake order. One made during this very frame waits at least until
    // the next one, even when it asked for no time at all.
    while (!timeWaits_.empty() && timeWaits_.front().wakeTime <= now + kWakeTolerance) {
        std::pop_heap(timeWaits_.begin(), timeWaits_.end(), WaitLater{});
        dueScratch_.push_back(timeWaits_.back());
        timeWaits_.pop_back();
    }
    std::size_t keep = 0;
    for (const Wait& w : frameWaits_) {
        if (w.frame < frame)
            dueScratch_.push_back(w);
        else
            frameWaits_[keep++] = w;
    }
    frameWaits_.resize(keep);

    // A step that throws does not stop the others due this frame; the first error is passed
    // on once every due sequence has had its turn.
    std::exception_ptr firstError;
    std::size_t deferred = 0;
    for (std::size_t i = 0; i < dueScratch_.size(); ++i) {
        const Wait w = dueScratch_[i];
        if (w.frame >= frame) {  // asked for during this frame: put back for the next
            dueScratch_[deferred++] = w;
            continue;
        }
        if (!current(w.slot, w.generation)) continue;
        try {
            resume(w.slot);
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    for (std::size_t i = 0; i < deferred; ++i) {
        timeWaits_.push_back(dueScratch_[i]);
        std::push_heap(timeWaits_.begin(), timeWaits_.end(), WaitLater{});
    }
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace engine
