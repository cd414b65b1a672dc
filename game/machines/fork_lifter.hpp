#pragma once
// The drivable forklift of the warehouse level (two boxes) and the timber level (two logs).
// Driving into a load snaps it onto the forks; carrying it into its drop zone puts it into
// its own slot on the trailer; the markers lead the player from one step to the next, and
// when the second load is down a closing sequence completes the level.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"
#include "game/state/levels.hpp"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace game {

class GameManager;

class ForkLifter : public engine::Component {
public:
    // The first forklift that started in the scene; a later one removes its own object.
    static inline engine::Published<ForkLifter> Instance;

    std::vector<engine::ObjectRef> Boxes;  // tagged "Box" and "Box1"
    engine::ObjectRef Lvl6WoodsPick1;      // tagged "WoodLog"
    engine::ObjectRef Lvl6WoodsPick2;      // tagged "WoodLog1"
    engine::ObjectRef Child;               // the pick point on the forks
    engine::ObjectRef BoxPick;             // marker of the first load
    engine::ObjectRef BoxPick1;            // marker of the second load
    engine::ObjectRef BoxDown;             // first drop zone
    engine::ObjectRef BoxDown1;            // second drop zone
    engine::ObjectRef LastPos;             // where the closing view puts the forklift
    engine::ObjectRef Text;                // instructions of the warehouse level
    engine::ObjectRef Textlvl6;            // instructions of the timber level

    void start() override;
    void onTriggerStay(engine::Component& other) override;

    engine::TimedSequence StartThings();
    engine::TimedSequence StartThingsLvl6();

private:
    void boxTests(const std::string& tag, GameManager& manager);
    void logTests(const std::string& tag, GameManager& manager);
    void pick(engine::SceneObject* load, bool keepForkRotation);
    void putBoxDown(GameManager& manager, std::size_t index, std::size_t slotChild);
    engine::SceneObject* box(std::size_t index) const;
    engine::SceneObject* trailer(GameManager& manager, ForkliftTask task) const;
    engine::SceneObject* trailerChild(GameManager& manager, ForkliftTask task,
                                      std::size_t child) const;
    void aimCameraAtForklift() const;
    engine::TimedSequence closeWarehouse();
    engine::TimedSequence closeTimberYard();
};

// The fork carriage, raised and lowered by its slider.
class ForkLifterControl : public engine::Component {
public:
    engine::ComponentRef<engine::Slider> MySlider;
    float MaxValue = 0;  // carriage height at slider value 1
    float smooth = 0;    // easing rate, per second

    void lateUpdate() override;
};

}  // namespace game
