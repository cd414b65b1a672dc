/*
 * Trigger contacts drive the forklift's task: the tag of the touched object selects a pick or a
 * drop, and the visible markers record how far the player has come. A pick shows the drop zone, a
 * drop hides it and shows the next pick marker, and the second drop starts the closing sequence
 * that completes the level. Boxes and logs follow the same steps but differ in rotation, parent
 * and trailer. The fork carriage is a separate component that only follows its slider.
 */
#include "game/machines/fork_lifter.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/ui/slider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/machines/machine_motion.hpp"
#include "game/machines/machine_scene.hpp"
#include "game/scripting/smooth_camera_move.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/levels.hpp"
#include "game/state/static_state.hpp"

namespace game {

namespace {
// The forklift's task in the current level.
ForkliftTask task() {
    // Looked up on each call, so the answer follows StaticState::LevelNo instead of being fixed at
    // start.
    return rulesOf(StaticState::LevelNo).forklift;
}

// The trailer children the forklift tasks use.
constexpr std::size_t kRightGate = 1, kLeftGate = 2;
constexpr std::size_t kFirstBoxSlot = 3, kSecondBoxSlot = 4, kLoadedCargo = 5;
// These numbers overlap the gates above: child 1 is a gate on the warehouse trailer but a log slot
// on the timber trailer. A child number is therefore only meaningful together with the task whose
// trailer it belongs to.
constexpr std::size_t kFirstLogSlot = 1, kSecondLogSlot = 2;

// The close view behind the forklift.
constexpr float kForkliftCameraDistance = 3;
constexpr float kForkliftCameraHeight = 1;
}  // namespace

// === Start ==================================================================================

void ForkLifter::start() {
    if (ForkLifter* first = Instance.get(); first && first != this)
        object().destroy();
    else
        Instance.publish(*this);
    if (task() == ForkliftTask::TwoBoxes) startSequence("StartThings");
    // The timber introduction runs only where a VehicleController sits on this same object; the
    // warehouse one has no such condition.
    if (task() == ForkliftTask::TwoLogs && object().find<engine::VehicleController>())
        startSequence("StartThingsLvl6");
    level::Platform(*this).setScreenNeverSleeps();
}

void ForkLifter::aimCameraAtForklift() const {
    // Only the camera's distance and height are written here; without a published camera the call
    // does nothing.
    if (SmoothCameraMove* camera = SmoothCameraMove::instance.get()) {
        camera->GivenValueDistance = kForkliftCameraDistance;
        camera->GievnValueHight = kForkliftCameraHeight;
    }
}

engine::TimedSequence ForkLifter::StartThings() {
    GameManager* manager = machines::levelManager(*this);
    if (!manager) co_return;
    aimCameraAtForklift();
    manager->StartPlayerEngine();
    steps::show(BoxPick);
    steps::hide(steps::childOf(*this, manager->VehicleCanvasUI, 2));
    steps::show(steps::childOf(*this, manager->VehicleCanvasUI, 1));
    steps::show(Text);
    co_await engine::seconds(3);
    steps::hide(Text);
}

engine::TimedSequence ForkLifter::StartThingsLvl6() {
    GameManager* manager = machines::levelManager(*this);
    // Nothing below runs without a level manager, and that includes the reset of the time scale.
    if (!manager) co_return;
    // Ends any fast-forward of the drive to the timber yard.
    engine().time().timeScale = 1;
    steps::hide(manager->FastForwrdLvl6);
    steps::show(manager->Slider);
    aimCameraAtForklift();
    manager->StartPlayerEngine();
    steps::show(BoxPick);
    if (manager->TruckBrakeSound) manager->TruckBrakeSound->setVolume(0);
    steps::show(Textlvl6);
    co_await engine::seconds(3);
    steps::hide(Textlvl6);
}

// === Contacts ===============================================================================

void ForkLifter::onTriggerStay(engine::Component& other) {
    GameManager* manager = machines::levelManager(*this);
    if (!manager) return;
    const std::string& tag = other.object().tag;
    // Box contacts are told apart by tag alone, whatever the level's task is, while log contacts
    // also need the TwoLogs task.
    boxTests(tag, *manager);
    if (task() == ForkliftTask::TwoLogs) logTests(tag, *manager);
}

// A picked load keeps touching the forklift, so this runs on every physics step and keeps
// the load snapped to the pick point: it rides rigidly on the forks.
void ForkLifter::pick(engine::SceneObject* load, bool keepForkRotation) {
    if (!load || !Child) return;
    steps::attach(load, Child);
    // The pose is set after the parenting, so the load ends exactly on the pick point whatever
    // offset it had before. Boxes are turned to the world axes on each call, and logs follow the
    // forks.
    load->setPose(Child->position(),
                  keepForkRotation ? Child->rotation() : engine::Quat::identity());
}

engine::SceneObject* ForkLifter::box(std::size_t index) const {
    return steps::entryOf(*this, Boxes, static_cast<int>(index), "ForkLifter.Boxes");
}

// The trailer of the level with that task, whichever level the forklift runs in.
engine::SceneObject* ForkLifter::trailer(GameManager& manager, ForkliftTask task) const {
    // The task passed in must belong to some level, because the result of levelWith is used
    // without a check.
    return steps::entryOf(*this, manager.Trailer, indexOf(*levelWith(task)), "GameManager.Trailer");
}

engine::SceneObject* ForkLifter::trailerChild(GameManager& manager, ForkliftTask task,
                                              std::size_t child) const {
    return steps::childOf(*this, trailer(manager, task), child);
}

// Boxes stand axis-aligned, as top-level objects, in their own slots wherever the forklift
// stands when it reaches the zone. Each drop runs only while its zone is still shown.
void ForkLifter::boxTests(const std::string& tag, GameManager& manager) {
    if (tag == "Box") {
        // This repeats for as long as the box touches the forklift. Showing the drop zone and
        // hiding the pick marker again changes nothing, so no "already picked" flag is needed.
        pick(box(0), false);
        steps::show(BoxDown);
        steps::hide(BoxPick);
    }
    if (tag == "Box1") {
        pick(box(1), false);
        steps::show(BoxDown1);
        steps::hide(BoxPick1);
    }
    if (tag == "BoxDown" && BoxDown && BoxDown->activeInHierarchy()) {
        putBoxDown(manager, 0, kFirstBoxSlot);
        // The second box can be touched from here on. If the scene starts it with its collider
        // off, this is what keeps the boxes in order.
        steps::setColliderOn(box(1), true);
        steps::hide(BoxDown);
        steps::show(BoxPick1);
    }
    if (tag == "BoxDown1" && BoxDown1 && BoxDown1->activeInHierarchy()) {
        putBoxDown(manager, 1, kSecondBoxSlot);
        // Hiding the zone also closes the test above, so the next contact cannot start the closing
        // sequence a second time.
        steps::hide(BoxDown1);
        steps::hide(manager.VehicleCanvasUI);
        // The forklift is held at once, before the closing sequence begins its first wait, so it
        // cannot roll on during the fade.
        steps::setKinematic(manager.ForkLifterPlayer, true);
        manager.StopPlayerEngine();
        startSequence(closeWarehouse(), "CloseWarehouse");
    }
}

void ForkLifter::putBoxDown(GameManager& manager, std::size_t index, std::size_t slotChild) {
    engine::SceneObject* load = box(index);
    // The box must leave the forks first: as their child it would go on moving with the forklift
    // after being placed.
    machines::detach(load);
    // With its collider still on, the box would keep touching the forklift, and the next contact
    // would pick it up again.
    steps::setColliderOn(load, false);
    const engine::SceneObject* slot = trailerChild(manager, ForkliftTask::TwoBoxes, slotChild);
    // If the slot is missing, the box stays where the forks let it go, already detached and
    // without its collider.
    if (load && slot) load->setPose(slot->position(), engine::Quat::identity());
}

// Logs take the forks' rotation and end up as children of the trailer in their slots.
void ForkLifter::logTests(const std::string& tag, GameManager& manager) {
    if (tag == "WoodLog") {
        pick(Lvl6WoodsPick1, true);
        steps::show(BoxDown);
        steps::hide(BoxPick);
    }
    if (tag == "WoodLogDown" && BoxDown && BoxDown->activeInHierarchy()) {
        // As with the boxes, the collider goes off so that the "WoodLog" contact ends and pick
        // does not take the log back from the trailer.
        steps::setColliderOn(Lvl6WoodsPick1, false);
        steps::attachAt(Lvl6WoodsPick1, trailer(manager, ForkliftTask::TwoLogs),
                        trailerChild(manager, ForkliftTask::TwoLogs, kFirstLogSlot));
        // The second log has its own pick contact, which does not ask whether the first log is
        // down; its collider decides when it can be taken.
        steps::setColliderOn(Lvl6WoodsPick2, true);
        steps::hide(BoxDown);
        steps::show(BoxPick1);
    }
    if (tag == "WoodLog1") {
        pick(Lvl6WoodsPick2, true);
        steps::show(BoxDown1);
        steps::hide(BoxPick1);
    }
    if (tag == "WoodLogDown1" && BoxDown1 && BoxDown1->activeInHierarchy()) {
        steps::setColliderOn(Lvl6WoodsPick2, false);
        steps::attachAt(Lvl6WoodsPick2, trailer(manager, ForkliftTask::TwoLogs),
                        trailerChild(manager, ForkliftTask::TwoLogs, kSecondLogSlot));
        steps::hide(BoxDown1);
        steps::hide(manager.VehicleCanvasUI);
        // The vehicle is not stopped here, unlike after the second box: the timber sequence does
        // that itself after its first wait.
        startSequence(closeTimberYard(), "CloseTimberYard");
    }
}

// === Closing sequences ======================================================================

namespace {
engine::SceneObject* viewOverlay(const engine::Component& caller, const GameManager& manager) {
    // The overlay is child 0 of the camera's object. Without a camera the result is null, so the
    // closing sequences can ask for it again when they hide it.
    return manager.MyCam ? steps::childOf(caller, &manager.MyCam->object(), 0) : nullptr;
}

}  // namespace

engine::TimedSequence ForkLifter::closeWarehouse() {
    // Complete comes 11 seconds after the start (2 + 3 + 1 + 2 + 3). The level manager is fetched
    // once and used across all these waits.
    GameManager* manager = machines::levelManager(*this);
    if (!manager) co_return;
    co_await engine::seconds(2);
    steps::fadeIn(manager->BlackPnl);
    co_await engine::seconds(3);
    // The forklift's jump and the exchange of boxes below wait until three seconds after the fade
    // began, when the black panel covers the view.
    if (manager->ForkLifterPlayer && LastPos)
        manager->ForkLifterPlayer->setPose(LastPos->position(), LastPos->rotation());
    level::Platform::setAudioOn(manager->GamePlayMusic, false);
    // The panel stays shown: only its boolean goes back.
    steps::setBool(manager->BlackPnl, "BlackPnl", false);
    steps::hide(manager->Boxes);
    // The separately carried boxes are replaced by cargo that is already part of the trailer, so
    // their exact resting poses no longer matter.
    steps::show(trailerChild(*manager, ForkliftTask::TwoBoxes, kLoadedCargo));
    co_await engine::seconds(1);
    // The gates get their signal a second after the panel's boolean goes back, and two more
    // seconds pass before the closing view replaces the scene.
    steps::setBool(trailerChild(*manager, ForkliftTask::TwoBoxes, kRightGate), "RightGateOpnClos",
                   false);
    steps::setBool(trailerChild(*manager, ForkliftTask::TwoBoxes, kLeftGate), "LeftGateOpnClos",
                   false);
    co_await engine::seconds(2);
    steps::show(manager->CongratsText);
    steps::show(manager->VehicleCam);
    steps::show(viewOverlay(*this, *manager));
    co_await engine::seconds(3);
    steps::hide(viewOverlay(*this, *manager));
    steps::hide(manager->CongratsText);
    manager->Complete();
}

// The forklift rolls on for a moment before it is held.
engine::TimedSequence ForkLifter::closeTimberYard() {
    // Complete comes 5.6 seconds after the start (0.6 + 2 + 3). There is no fade here, since the
    // logs stay where they were dropped and nothing has to be exchanged out of sight.
    GameManager* manager = machines::levelManager(*this);
    if (!manager) co_return;
    co_await engine::seconds(0.6);
    steps::setKinematic(manager->Lvl6LifterPlayer, true);
    manager->StopPlayerEngine();
    co_await engine::seconds(2);
    steps::show(manager->CongratsText);
    steps::show(viewOverlay(*this, *manager));
    co_await engine::seconds(3);
    steps::hide(viewOverlay(*this, *manager));
    steps::hide(manager->CongratsText);
    manager->Complete();
}

// === Fork carriage ==========================================================================

void ForkLifterControl::lateUpdate() {
    if (task() == ForkliftTask::None) return;
    const float v = MySlider ? MySlider->value : 0;
    // At 0 the carriage keeps its height; it moves only toward targets above 0.
    if (v <= 0) return;
    engine::SceneObject& carriage = object();
    const float share = machines::easeShare(smooth, engine().time().deltaTime);
    // With MaxValue 2 and the slider at 0.5 the target is 1. With smooth 5 and frames of 0.02 s
    // the share is 0.1, so a carriage at 0 goes to 0.1, then 0.19, slowing as it nears the target.
    const float y = machines::easeToward(carriage.localPosition().y, v * MaxValue, share);
    // Local x and z are written as 0 on each move, so an offset given to the carriage in the scene
    // does not survive the first one.
    carriage.setLocalPosition({0, y, 0});
}

}  // namespace game

TC_COMPONENT(game::ForkLifter, "ForkLifter") {
    using game::ForkLifter;
    // Only the two introductions are registered as sequences, because start begins them by name.
    // The closing sequences are started from the coroutine itself and need no entry.
    type.published(ForkLifter::Instance)
        .field("Boxes", &ForkLifter::Boxes)
        .field("Lvl6WoodsPick1", &ForkLifter::Lvl6WoodsPick1)
        .field("Lvl6WoodsPick2", &ForkLifter::Lvl6WoodsPick2)
        .field("Child", &ForkLifter::Child)
        .field("BoxPick", &ForkLifter::BoxPick)
        .field("BoxPick1", &ForkLifter::BoxPick1)
        .field("BoxDown", &ForkLifter::BoxDown)
        .field("BoxDown1", &ForkLifter::BoxDown1)
        .field("LastPos", &ForkLifter::LastPos)
        .field("Text", &ForkLifter::Text)
        .field("Textlvl6", &ForkLifter::Textlvl6)
        .sequence("StartThings", &ForkLifter::StartThings)
        .sequence("StartThingsLvl6", &ForkLifter::StartThingsLvl6);
}

TC_COMPONENT(game::ForkLifterControl, "ForkLifterControl") {
    using game::ForkLifterControl;
    type.field("MySlider", &ForkLifterControl::MySlider)
        .field("MaxValue", &ForkLifterControl::MaxValue)
        .field("smooth", &ForkLifterControl::smooth);
}
