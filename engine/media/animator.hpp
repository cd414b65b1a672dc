#pragma once
// Moves parts of the scene when the game flips a boolean: a toll barrier rises, a trailer
// door opens, a container tips. Each boolean drives one small motion, given in the scene as
// parallel lists with one entry per boolean: the part it moves (a child path under this
// object, or the object itself), its local pose for false and for true, and how many seconds
// of game time the change takes. Booleans without poses just hold their value.
//
// Besides the booleans, an animator can carry a clip that plays while it is switched on, from
// its start each time (a ship that sails in once its animator is enabled): local keyframes
// evenly spread over `playSeconds`.
//
// The enabled flag is the component's: a switched-off animator keeps its booleans but moves
// nothing. A boolean name the animator does not have is logged once and ignored.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/quat.hpp"

namespace engine {

class Animator : public Component {
public:
    // --- booleans and their motions: parallel lists, one entry per name --------------------
    std::vector<std::string> parameters;
    // "" (or an empty list) moves this object itself; "Gate/Arm" a descendant by names.
    std::vector<std::string> targets;
    // Local positions; leave both empty when no boolean moves anything.
    std::vector<Vec3> falsePositions, truePositions;
    // Local rotations as Euler angles in degrees; leave both empty when nothing turns.
    std::vector<Vec3> falseRotations, trueRotations;
    // Seconds of game time from one pose to the other; empty means 1 s for every boolean.
    std::vector<float> durations;

    // --- the clip played while switched on -------------------------------------------------
    std::vector<Vec3> playPositions;  // local keyframes; empty: no clip
    std::vector<Vec3> playRotations;  // empty, or one Euler rotation per keyframe
    float playSeconds = 1;
    bool playLoop = false;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;
    // Where a boolean's motion stands: 0 at its false pose, 1 at its true pose.
    float progress(std::string_view name) const;
    // What is wrong with the lists (lengths that do not match), or nothing.
    std::optional<std::string> listProblem() const;

    void onEnable() override;
    void update() override;

private:
    struct Motion {
        bool value = false;
        float progress = 0;
    };

    std::optional<std::size_t> indexOf(std::string_view name) const;
    void reportOnce(const std::string& what) const;
    void reportUnknown(std::string_view name) const;
    bool listsUsable();
    void advanceMotion(std::size_t i, float dt);
    void applyPose(std::size_t i);
    void advanceClip(float dt);
    SceneObject* part(std::size_t i) const;

    std::vector<Motion> motions_;                // parallel to `parameters`, grown when they are
    mutable std::vector<std::string> reported_;  // what was logged already
    bool reportedLists_ = false;
    // The list lengths the last check saw and its verdict: the lists fit or not by their
    // lengths alone, so a frame whose lengths are unchanged needs no new check.
    std::array<std::size_t, 9> checkedLengths_{};
    bool checked_ = false, listsFit_ = false;
    float clipTime_ = 0;
    bool clipDone_ = false;
};

}  // namespace engine
