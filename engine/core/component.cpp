/*
 * Connects a component to the scheduler, the engine and its type's record. The way there leads
 * from the object to its scene and on to the engine, so these calls need object_ to be set, which
 * the constructor does not do. Sequences and delayed calls are filed with this component as their
 * owner, which is how they can later be stopped or listed together.
 */
#include "engine/core/component.hpp"

#include <algorithm>

#include "engine/core/component_pool.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace engine {

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return component_pool::allocate(size);
}
// The virtual destructor makes the size that of the real type, even when deleting through a
// Component pointer. The pool needs it to find the class the memory came from.
void Component::operator delete(void* p, std::size_t size) noexcept {
    component_pool::release(p, size);
}

Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->scene().engine();
}
Scheduler& Component::scheduler() const {
    return engine().scheduler();
}

// The flag is stored before the scene is told, so refresh sees the new value. Setting the same
// value again does not reach the scene.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    scene().refresh(*this);
}

SequenceId Component::startSequence(TimedSequence sequence, std::string_view name) {
    return scheduler().start(*this, std::move(sequence), name);
}

SequenceId Component::startSequence(std::string_view name) {
    const SequenceInfo* info = type_->sequence(name);
    if (!info)
        throw Error("component " + type_->name + " on '" + object_->path() +
                    "' has no sequence named '" + std::string(name) + "'");
    // Passes on the registered name and not the caller's, because the name must outlive the
    // sequence and the caller's text may be a temporary.
    return startSequence(info->make(*this), info->name);
}

void Component::stopSequence(SequenceId id) {
    scheduler().stop(id);
}
void Component::stopAllSequences() {
    scheduler().stopAllOf(*this);
}
bool Component::isRunning(SequenceId id) const {
    return scheduler().running(id);
}

std::vector<std::string_view> Component::runningSequences() const {
    return scheduler().namesOf(*this);
}

bool Component::isSequenceRunning(std::string_view name) const {
    auto names = runningSequences();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Component::invoke(std::string_view operation, double seconds) {
    engine().invoke(*this, operation, seconds);
}
void Component::cancelInvokes() {
    engine().cancelInvokes(*this);
}
bool Component::isInvoking() const {
    return engine().isInvoking(*this);
}

void Component::call(std::string_view operation, int argument) {
    const OperationInfo* op = type_->operation(operation);
    if (!op)
        throw Error("component " + type_->name + " on '" + object_->path() +
                    "' has no operation named '" + std::string(operation) + "'");
    op->call(*this, argument);
}

}  // namespace engine
