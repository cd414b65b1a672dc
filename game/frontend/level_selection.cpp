/*
 * Runs the two screens between the garage and play: one offers the mode, the other picks a level.
 * On start, both restore the stored volume and keep the screen awake, and the level list also
 * opens its entries from stored progress. A pick writes the level index into StaticState and
 * starts a timed sequence that ends by loading the gameplay scene. Platform calls go through a
 * MenuServices built on the spot, and the registrations at the end bind fields and operations to
 * the names that scenes use.
 */
#include "game/frontend/level_selection.hpp"

#include <optional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "game/frontend/menu_services.hpp"
#include "game/frontend/web_addresses.hpp"
#include "game/state/list_entry.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/static_state.hpp"
#include "game/state/stored_keys.hpp"

namespace game {

void ModeSelection::start() {
    const frontend::MenuServices services(*this);
    services.setScreenNeverSleeps();
    services.setListenerVolume(services.storedVolume());
}

void ModeSelection::GamePlay() {
    frontend::MenuServices(*this).loadScene(scenes::LevelSelection);
}

void ModeSelection::Modeselectback() {
    frontend::MenuServices(*this).loadScene(scenes::Garage);
}

void ModeSelection::InstalGame() {
    frontend::MenuServices(*this).openUrl(frontend::webAddresses(engine()).InstallGameUrl);
}

void LevelSelection::start() {
    const frontend::MenuServices services(*this);
    // The scale is set here, so the screen does not inherit what an earlier scene left in it.
    engine().time().timeScale = 1;
    services.setListenerVolume(services.storedVolume());
    engine().time().targetFrameRate = 0;  // the platform's own rate
    services.setScreenNeverSleeps();
    UnlockLevels();
}

// Opens entries and never closes one, so a second run changes nothing that is already open. A
// stored 1 under the key for index 0 makes UnLockbtn[0] pressable and hides Lockbtn[0]. Without a
// store storedInt gives 0, and the entries stay as the scene set them.
void LevelSelection::UnlockLevels() {
    const frontend::MenuServices services(*this);
    auto report = [&services](const std::string& m) { services.log(m); };
    for (std::size_t n = 0; n < UnLockbtn.size(); ++n) {
        const auto index = static_cast<std::int32_t>(n);
        if (services.storedInt(keys::unlockLevelKey(index)) != 1) continue;
        if (engine::SceneObject* entry = UnLockbtn[n]) {
            if (auto* button = entry->find<engine::Button>())
                button->interactable = true;
            else
                report("LevelSelection.UnLockbtn[" + std::to_string(n) + "]: '" + entry->path() +
                       "' carries no button");
        }
        // The overlay goes even when the entry carried no button, since the stored value alone
        // decides it.
        if (engine::SceneObject* lock = entryAt(Lockbtn, index, "LevelSelection.Lockbtn", report))
            lock->hide();
    }
}

// The index is stored before the sequence starts, so it is in place when the gameplay scene loads
// 5 s later.
void LevelSelection::LevelSelect(int No) {
    StaticState::LevelNo = No;
    if (Adsloading) Adsloading->show();
    startSequence(&LevelSelection::SceneChange);
}

void LevelSelection::Back() {
    frontend::MenuServices(*this).loadScene(scenes::ModeSelection);
}

// The references are tested when they are used, so an unset overlay or panel alters neither the
// waits nor the load.
engine::TimedSequence LevelSelection::SceneChange() {
    co_await engine::seconds(2);
    if (Adsloading) Adsloading->hide();
    if (LevelPanel) LevelPanel->show();
    co_await engine::seconds(3);
    frontend::MenuServices(*this).loadScene(scenes::GamePlay);
}

}  // namespace game

TC_COMPONENT(game::ModeSelection, "ModeSelection") {
    using game::ModeSelection;
    type.op("GamePlay", &ModeSelection::GamePlay)
        .op("Modeselectback", &ModeSelection::Modeselectback)
        .op("InstalGame", &ModeSelection::InstalGame);
}

namespace {
// Returns nothing when the lists fit, otherwise the problem as text: 8 overlays for 9 buttons
// gives "has 8 lock overlays for 9 lockable buttons". Surplus overlays pass, because UnlockLevels
// counts along UnLockbtn.
std::optional<std::string> lockForEveryButton(const game::LevelSelection& list) {
    if (list.Lockbtn.size() >= list.UnLockbtn.size()) return std::nullopt;
    return "has " + std::to_string(list.Lockbtn.size()) + " lock overlays for " +
           std::to_string(list.UnLockbtn.size()) +
           " lockable buttons: each button needs its overlay";
}
}  // namespace

TC_COMPONENT(game::LevelSelection, "LevelSelection") {
    using game::LevelSelection;
    const engine::FieldFlags required{.required = true, .perLevel = false, .assetDir = {}};
    type.field("UnLockbtn", &LevelSelection::UnLockbtn, required)
        .field("Lockbtn", &LevelSelection::Lockbtn, required)
        .field("Adsloading", &LevelSelection::Adsloading, required)
        .field("LevelPanel", &LevelSelection::LevelPanel, required)
        .check("Lockbtn", lockForEveryButton)
        .op("LevelSelect", &LevelSelection::LevelSelect)
        .op("Back", &LevelSelection::Back)
        .op("UnlockLevels", &LevelSelection::UnlockLevels)
        .sequence("SceneChange", &LevelSelection::SceneChange);
}
