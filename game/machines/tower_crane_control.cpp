/*
 * Two sliders move the crane, and trigger contacts hang loads on its hook and set them down. The
 * level's rules choose the task, and contacts whose tag does not fit that task are ignored. A pick
 * parents the load to the hook and swaps the markers; a drop is accepted only while its marker is
 * shown, and hides it. The drops also write to the sliders, which the next lateUpdate reads, so
 * they can stop the crane or send the hook back. The harbour and second-log drops complete the
 * level, whereas the fish container's drop hands control to the truck.
 */
#include "game/machines/tower_crane_control.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/machines/machine_motion.hpp"
#include "game/machines/machine_scene.hpp"
#include "game/scripting/player.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/levels.hpp"
#include "game/state/static_state.hpp"

namespace game {

namespace {
// A fast crane's hook and rope take these travels, whatever the scene says.
constexpr float kFastCraneHookTravel = -2;
constexpr float kFastCraneRopeTravel = 7;

// The hook slider's value once the fish container is down: hook and rope ease back to 1%.
constexpr float kHookRestValue = 0.01f;

// A missing slider reads as 0, which the motion below treats as "stay where you are".
float valueOf(const engine::Slider* slider) {
    return slider ? slider->value : 0;
}

// The crane's task in the current level.
CraneTask task() {
    return rulesOf(StaticState::LevelNo).crane;
}
}  // namespace

void TowerCraneControl::start() {
    instance.publish(*this);
    level::Platform(*this).setScreenNeverSleeps();
}

// === Slider motion ==========================================================================

void TowerCraneControl::lateUpdate() {
    const float dt = engine().time().deltaTime;
    if (rulesOf(StaticState::LevelNo).fastCrane) {
        // A fast crane turns twice in a frame, here and again below. With a share of 0.1 each, the
        // two turns cover 0.19 of the remaining angle.
        turnTop(dt);
        // The travels are written before moveHookAndRope reads them, so they hold from the first
        // frame on. They replace the scene's values in the fields themselves.
        MaxValueHook = kFastCraneHookTravel;
        MaxValueRope = kFastCraneRopeTravel;
    }
    turnTop(dt);
    moveHookAndRope(dt);
}

void TowerCraneControl::turnTop(float dt) {
    const float t = valueOf(MySliderTop);
    // A value of 0 freezes the top at its present heading; it does not turn it back to heading 0.
    if (t <= 0 || !Top) return;
    // The slider sets a heading, not a speed: at 0.5 the target is 60 degrees, and the top slows
    // as it comes near.
    Top->setRotation(machines::turnToward(Top->rotation(), machines::craneHeading(t),
                                          machines::easeShare(smooth, dt)));
}

void TowerCraneControl::moveHookAndRope(float dt) {
    const float h = valueOf(MysliderHook);
    if (h <= 0) return;
    // Hook and rope use the same slider and share, so they move in step. On a fast crane at 0.5
    // the hook eases toward a local y of -1 while the rope's y scale eases toward 3.5.
    const float share = machines::easeShare(smooth, dt);
    if (Rope) {
        const float y = machines::easeToward(Rope->localScale().y, MaxValueRope * h, share);
        // The x and z scales are reset to 1, so only the rope's length can vary.
        Rope->setLocalScale({1, y, 1});
    }
    if (Hook) {
        const float y = machines::easeToward(Hook->localPosition().y, MaxValueHook * h, share);
        Hook->setLocalPosition({machines::kHookJibOffset, y, 0});
    }
}

// === Picks ==================================================================================

void TowerCraneControl::onTriggerEnter(engine::Component& other) {
    const std::string& tag = other.object().tag;
    // Picks are made on entry, once per contact, because the parenting then carries the load
    // without further help.
    pickHarbourLoad(tag);
    if (task() == CraneTask::TwoLogs) pickTimberLoad(tag);
}

// A picked load keeps its offset from the hook and rides with it from then on.
void TowerCraneControl::pickHarbourLoad(const std::string& tag) {
    if (task() == CraneTask::TrailerBodyToShip && tag == "CranePick") {
        steps::attach(TrailerBody, Hook);
        steps::hide(PickBox);
        steps::show(DropBox);
    }
    // The markers trade roles in this task: DropBox marks the pick and PickBox marks the place to
    // set the container down. The drop test therefore asks for PickBox.
    if (task() == CraneTask::FishContainerToTrailer && tag == "CranePickLvl5") {
        steps::attach(FishContainer, Hook);
        steps::hide(DropBox);
        steps::show(PickBox);
    }
}

void TowerCraneControl::pickTimberLoad(const std::string& tag) {
    // Each log has its own tag and its own pair of markers, so the two carries do not share state.
    if (tag == "Lvl6CranePick") {
        steps::attach(Lvl6Log1, Hook);
        steps::hide(PickBox);
        steps::show(DropBox);
    }
    if (tag == "Lvl6CranePick2") {
        steps::attach(Lvl6Log2, Hook);
        steps::hide(PickBox1);
        steps::show(DropBox1);
    }
}

// === Drops ==================================================================================

void TowerCraneControl::onTriggerStay(engine::Component& other) {
    // Tested on each physics step of a contact, not just on entry, so a load that is already
    // inside when its marker appears can still be dropped.
    dropTests(other.object());
}

void TowerCraneControl::dropTests(engine::SceneObject& zone) {
    const std::string& tag = zone.tag;
    // Each drop runs once: its zone is hidden by the drop, and a second contact in the same
    // physics step (a zone of several colliders) finds it hidden and does nothing.
    if (task() == CraneTask::TrailerBodyToShip && tag == "CranePickDrop") {
        if (zone.activeInHierarchy() && DropBox && DropBox->activeInHierarchy())
            startSequence(dropOnShip(&zone), "DropOnShip");
    }
    if (task() == CraneTask::FishContainerToTrailer && tag == "CranePickLvl5Drop") {
        if (PickBox && PickBox->activeInHierarchy())
            startSequence(dropOnTrailer(), "DropOnTrailer");
    }
    if (task() != CraneTask::TwoLogs) return;
    // The first log needs no waits, so its drop is a plain call; the others run as timed
    // sequences.
    if (tag == "Lvl6CraneDrop" && DropBox && DropBox->activeInHierarchy()) dropFirstLog();
    if (tag == "Lvl6CraneDrop1" && DropBox1 && DropBox1->activeInHierarchy())
        startSequence(dropSecondLog(), "DropSecondLog");
}

engine::TimedSequence TowerCraneControl::dropOnShip(engine::SceneObject* zone) {
    GameManager* manager = machines::levelManager(*this);
    // At 0 turnTop does nothing, so the crane top stops where it is while the ship leaves.
    if (MySliderTop) MySliderTop->setValue(0);
    // The zone is used only before the first wait, so the sequence does not depend on it staying
    // alive afterwards.
    zone->hide();
    steps::hide(DropBox);
    // The trailer body becomes a child of the ship before the ship's animator is switched on, so
    // it sails along with it.
    steps::attachAt(TrailerBody, Ship, AfterDropPos);
    if (manager) steps::hide(manager->SliderLvl4);
    co_await engine::seconds(2);
    steps::setAnimatorOn(Ship, true);
    co_await engine::seconds(3);
    machines::showCongratulation(*this, &Player::LastCam3, true);
    if (manager) level::Platform::setAudioOn(manager->GamePlayMusic, false);
    co_await engine::seconds(3);
    machines::showCongratulation(*this, &Player::LastCam3, false);
    // Complete comes 8 seconds after the drop (2 + 3 + 3). Without a level manager the rest of the
    // sequence still plays, but the level is not completed.
    if (manager) manager->Complete();
}

engine::TimedSequence TowerCraneControl::dropOnTrailer() {
    GameManager* manager = machines::levelManager(*this);
    steps::setColliderOn(FishContainer, false);
    // The value has to be above 0, because moveHookAndRope ignores 0 and the hook would stay down
    // at the trailer.
    if (MysliderHook) MysliderHook->setValue(kHookRestValue);
    steps::hide(PickBox);
    if (manager) {
        // As a child of the trailer the container travels with it once the truck drives off.
        steps::attachAt(FishContainer, manager->levelEntry(manager->Trailer, "Trailer"),
                        AfterDropPos);
        steps::hide(manager->SliderLvl4);
    }
    co_await engine::seconds(2);
    if (!manager) co_return;
    steps::show(manager->VehicleCam);
    steps::show(manager->VehicleCanvasUI);
    // The truck is given back to physics only now, two seconds after the drop. Complete is not
    // called, because the level goes on with the drive.
    steps::setKinematic(manager->playerVehicle(), false);
    steps::hide(machines::playerViewCamera(&Player::LastCam3));
}

void TowerCraneControl::dropFirstLog() {
    steps::setColliderOn(Lvl6Log1, false);
    steps::show(PickBox1);
    steps::hide(DropBox);
    // The log becomes a top-level object at its resting place, so it stays there while the hook
    // moves on to the second one.
    machines::detach(Lvl6Log1, AfterDropPos);
}

engine::TimedSequence TowerCraneControl::dropSecondLog() {
    steps::setColliderOn(Lvl6Log2, false);
    // The marker is hidden before the wait, so contacts during that second fail the test in
    // dropTests and do not start the sequence again.
    steps::hide(DropBox1);
    machines::detach(Lvl6Log2, AfterDropPos1);
    co_await engine::seconds(1);
    GameManager* manager = machines::levelManager(*this);
    if (manager) steps::hide(manager->SliderLvl4);
    // This level's closing view uses LastCam5, and the same camera must be named when it is
    // hidden. Complete follows 4 seconds after the drop (1 + 3).
    machines::showCongratulation(*this, &Player::LastCam5, true);
    co_await engine::seconds(3);
    machines::showCongratulation(*this, &Player::LastCam5, false);
    if (manager) manager->Complete();
}

}  // namespace game

TC_COMPONENT(game::TowerCraneControl, "TowerCraneControl") {
    using game::TowerCraneControl;
    type.published(TowerCraneControl::instance)
        .field("Top", &TowerCraneControl::Top)
        .field("Hook", &TowerCraneControl::Hook)
        .field("Rope", &TowerCraneControl::Rope)
        .field("MySliderTop", &TowerCraneControl::MySliderTop)
        .field("MysliderHook", &TowerCraneControl::MysliderHook)
        .field("MaxValueHook", &TowerCraneControl::MaxValueHook)
        .field("MaxValueRope", &TowerCraneControl::MaxValueRope)
        .field("smooth", &TowerCraneControl::smooth)
        .field("TrailerBody", &TowerCraneControl::TrailerBody)
        .field("Ship", &TowerCraneControl::Ship)
        .field("FishContainer", &TowerCraneControl::FishContainer)
        .field("Lvl6Log1", &TowerCraneControl::Lvl6Log1)
        .field("Lvl6Log2", &TowerCraneControl::Lvl6Log2)
        .field("PickBox", &TowerCraneControl::PickBox)
        .field("PickBox1", &TowerCraneControl::PickBox1)
        .field("DropBox", &TowerCraneControl::DropBox)
        .field("DropBox1", &TowerCraneControl::DropBox1)
        .field("AfterDropPos", &TowerCraneControl::AfterDropPos)
        .field("AfterDropPos1", &TowerCraneControl::AfterDropPos1);
}
