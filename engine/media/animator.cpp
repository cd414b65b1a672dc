/*
 * Moves scene objects in two ways: named booleans that each drive a part between a false pose and
 * a true pose, and a clip of evenly spaced keys that moves the object itself. setBool records just
 * the wanted state; update then steps the progress toward it and applies the eased pose.
 * Parameters, targets, poses and durations are parallel lists sharing one index, so update checks
 * their lengths before anything indexes them. Motions run before the clip, so where both move the
 * object itself in one update, the clip's pose stands.
 */
#include "engine/media/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

// Starts and ends gently, as a barrier or a door does.
float smoothStep(float t) {
    // Expects t in 0..1. The ends and the middle stay put and the slope is zero at both ends: 0.25
    // gives 0.0625 * 2.5 = 0.156.
    return t * t * (3 - 2 * t);
}

// A list that is either left empty or holds one entry per boolean.
template <class L>
std::optional<std::string> lengthProblem(const char* name, const L& list, std::size_t want) {
    if (list.empty() || list.size() == want) return std::nullopt;
    return std::string(name) + " holds " + std::to_string(list.size()) + " entries for " +
           std::to_string(want);
}

// Walks down one child name per '/' part; among children of the same name the first wins. An empty
// path gives the root itself, a missing part null.
SceneObject* descendant(SceneObject& root, std::string_view path) {
    SceneObject* at = &root;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (SceneObject* c : at->children())
            if (c->name == name) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

std::optional<std::size_t> Animator::indexOf(std::string_view name) const {
    const auto it = std::find(parameters.begin(), parameters.end(), name);
    if (it == parameters.end()) return std::nullopt;
    return static_cast<std::size_t>(it - parameters.begin());
}

bool Animator::hasParameter(std::string_view name) const {
    return indexOf(name).has_value();
}

// Callers may fail anew on every frame, so the full text is remembered and a repeat stays silent.
void Animator::reportOnce(const std::string& what) const {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    logLine(engine(), "Animator on '" + object().path() + "' " + what + "; ignored");
}

void Animator::reportUnknown(std::string_view name) const {
    reportOnce("has no parameter \"" + std::string(name) + "\"");
}

void Animator::setBool(std::string_view name, bool value) {
    const auto i = indexOf(name);
    if (!i) return reportUnknown(name);
    // The states are created by the first setBool; until then update has no motion to advance and
    // the parts keep their authored pose.
    if (motions_.size() < parameters.size()) motions_.resize(parameters.size());
    motions_[*i].value = value;
}

bool Animator::getBool(std::string_view name) const {
    const auto i = indexOf(name);
    if (!i) {
        reportUnknown(name);
        return false;
    }
    // This is the state last asked for, which the part may still be moving toward; progress tells
    // how far it has come.
    return *i < motions_.size() && motions_[*i].value;
}

float Animator::progress(std::string_view name) const {
    const auto i = indexOf(name);
    return i && *i < motions_.size() ? motions_[*i].progress : 0.0f;
}

std::optional<std::string> Animator::listProblem() const {
    const std::size_t n = parameters.size();
    // applyPose tests just the true list and then indexes both, so a pair with one side empty must
    // be refused here.
    if (falsePositions.empty() != truePositions.empty())
        return "falsePositions and truePositions must both be given or both be left empty";
    if (falseRotations.empty() != trueRotations.empty())
        return "falseRotations and trueRotations must both be given or both be left empty";
    for (auto problem :
         {lengthProblem("targets", targets, n), lengthProblem("falsePositions", falsePositions, n),
          lengthProblem("truePositions", truePositions, n),
          lengthProblem("falseRotations", falseRotations, n),
          lengthProblem("trueRotations", trueRotations, n),
          lengthProblem("durations", durations, n),
          lengthProblem("playRotations", playRotations, playPositions.size())})
        if (problem)
            return std::string("parameters holds ") + std::to_string(n) + " names but " + *problem;
    return std::nullopt;
}

// Lists that do not fit together move nothing; said once, so the log stays readable.
bool Animator::listsUsable() {
    const std::array<std::size_t, 9> lengths{
        parameters.size(),    targets.size(),        falsePositions.size(),
        truePositions.size(), falseRotations.size(), trueRotations.size(),
        durations.size(),     playPositions.size(),  playRotations.size()};
    // Only the lengths decide whether the lists fit, so the check is repeated when one of them
    // changes, not on every frame.
    if (checked_ && lengths == checkedLengths_) return listsFit_;
    const auto problem = listProblem();
    if (problem && !reportedLists_) {
        reportedLists_ = true;
        logLine(engine(),
                "Animator on '" + object().path() + "': " + *problem + "; it moves nothing");
    }
    checked_ = true;
    checkedLengths_ = lengths;
    listsFit_ = !problem;
    return listsFit_;
}

void Animator::onEnable() {
    // Enabling replays the clip from its first key; the booleans and their progress carry on as
    // they were.
    clipTime_ = 0;
    clipDone_ = false;
}

void Animator::update() {
    if (!listsUsable()) return;
    const float dt = engine().time().deltaTime;
    for (std::size_t i = 0; i < motions_.size() && i < parameters.size(); ++i) advanceMotion(i, dt);
    advanceClip(dt);
}

void Animator::advanceMotion(std::size_t i, float dt) {
    Motion& m = motions_[i];
    const float goal = m.value ? 1.0f : 0.0f;
    // The clamping below lands exactly on 0 or 1, so this comparison is safe for floats. A
    // finished motion stops writing its pose.
    if (m.progress == goal) return;
    // The duration is for the whole way: 2 seconds at a dt of 0.5 adds 0.25 per update. A reversal
    // starts from the current progress, and zero or less jumps to the goal at once.
    const float seconds = durations.empty() ? 1.0f : durations[i];
    const float step = seconds > 0 ? dt / seconds : 1.0f;
    m.progress = m.value ? std::min(1.0f, m.progress + step) : std::max(0.0f, m.progress - step);
    applyPose(i);
}

void Animator::applyPose(std::size_t i) {
    SceneObject* moved = part(i);
    if (!moved) return;
    const float t = smoothStep(motions_[i].progress);
    if (!truePositions.empty())
        moved->setLocalPosition(lerp(falsePositions[i], truePositions[i], t));
    // slerp takes the shorter arc, so 0 to 270 degrees about one axis turns 90 degrees the other
    // way.
    if (!trueRotations.empty())
        moved->setLocalRotation(
            slerp(Quat::euler(falseRotations[i]), Quat::euler(trueRotations[i]), t).normalized());
}

SceneObject* Animator::part(std::size_t i) const {
    if (targets.empty() || targets[i].empty()) return &object();
    SceneObject* found = descendant(object(), targets[i]);
    if (!found)
        reportOnce("has no part \"" + targets[i] + "\" to move for \"" + parameters[i] + "\"");
    return found;
}

void Animator::advanceClip(float dt) {
    if (playPositions.empty() || clipDone_) return;
    clipTime_ += dt;
    float t = playSeconds > 0 ? clipTime_ / playSeconds : 1.0f;
    if (playLoop) {
        // Keeps the fraction of the current round. The last key is not blended into the first, so
        // a seamless loop needs both alike.
        t -= std::floor(t);
    } else if (t >= 1) {
        t = 1;
        clipDone_ = true;  // the last key holds; scripts may move the object from here on
    }
    const std::size_t last = playPositions.size() - 1;
    // With 5 keys, t = 0.6 gives 2.4: 0.4 of the way from key 2 to key 3. At t = 1 both indices
    // are clamped to the last key.
    const float along = t * static_cast<float>(last);
    const std::size_t key = std::min(static_cast<std::size_t>(along), last);
    const std::size_t next = std::min(key + 1, last);
    const float f = along - static_cast<float>(key);
    object().setLocalPosition(lerp(playPositions[key], playPositions[next], f));
    if (!playRotations.empty())
        object().setLocalRotation(
            nlerp(Quat::euler(playRotations[key]), Quat::euler(playRotations[next]), f));
}

// listProblem and its messages spell these list names out again, so a rename has to be made there
// too.
TC_COMPONENT(engine::Animator, "Animator") {
    type.field("parameters", &engine::Animator::parameters)
        .field("targets", &engine::Animator::targets)
        .field("falsePositions", &engine::Animator::falsePositions)
        .field("truePositions", &engine::Animator::truePositions)
        .field("falseRotations", &engine::Animator::falseRotations)
        .field("trueRotations", &engine::Animator::trueRotations)
        .field("durations", &engine::Animator::durations)
        .field("playPositions", &engine::Animator::playPositions)
        .field("playRotations", &engine::Animator::playRotations)
        .field("playSeconds", &engine::Animator::playSeconds)
        .field("playLoop", &engine::Animator::playLoop);
}

}  // namespace engine
