/*
 * Drives the main menu: it chooses between the privacy notice and the main panel, switches panels,
 * and passes volume, control scheme, links and ads on to MenuServices. The settings store is the
 * shared state: start reads the acceptance that save writes, and Load puts the slider at the
 * volume that Slider stores. Labels are refreshed by polling, cash in update and the percentage in
 * fixedUpdate, so the code that changes a value need not touch its label. A second component
 * writes the same cash total into a label of its own.
 */
#include "game/frontend/main_manu.hpp"

#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "game/frontend/menu_services.hpp"
#include "game/frontend/web_addresses.hpp"
#include "game/state/cash.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/stored_keys.hpp"

namespace game {

// Panels switch in the order each operation names them, not hide-then-show: panels may carry
// ad components (bannerleft shows its banner while its panel shows), and the banner is left
// as the last switch says.
namespace {
// These three helpers skip a null object, so the panel operations can name their panels without
// testing each one.
void show(engine::SceneObject* o) {
    if (o) o->show();
}
void hide(engine::SceneObject* o) {
    if (o) o->hide();
}
void setShown(engine::SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

// 0.375 becomes 37.5 and gives 38, while 0.625 becomes 62.5 and gives 62, the even neighbour each
// time. Nothing is clamped here, so the result stays within 0 to 100 only if the slider value
// stays within 0 to 1.
int volumePercent(float sliderValue) {
    const float scaled = sliderValue * 100.0f;
    // lrint rounds in the current mode; the game never changes it from to-nearest-even.
    return static_cast<int>(std::lrint(scaled));
}

void MainManu::start() {
    const frontend::MenuServices services(*this);
    services.setScreenNeverSleeps();
    instance.publish(*this);
    // The listener starts at full volume whatever is stored; Load only positions the slider.
    services.setListenerVolume(1);
    // Testing for the key, not for a value of 0, tells a first run from a player who turned the
    // sound down to 0. This must come before Load, because an absent volume reads as 0 and would
    // put the slider at the bottom.
    if (engine::StoredSettings* store = services.store(); store && !store->hasKey(keys::Muics))
        store->setFloat(keys::Muics, 1.0f);
    Load();
    // Only a stored 1 counts as accepted. With no store the value reads as 0, so the notice shows
    // on each start.
    if (services.storedInt(keys::Save1) == 1) {
        hide(privacy);
        show(MainManuPnl);
    } else {
        show(privacy);
        hide(MainManuPnl);
    }
    // The call is made by name, so the string must match the operation registered below.
    invoke("AdsDelay", 0.5);
}

// The label is tested first, so a menu without one neither looks up the store nor logs a missing
// one on each frame. With a label but no store, the text is 0.
void MainManu::update() {
    if (!coins) return;
    const frontend::MenuServices services(*this);
    const engine::StoredSettings* store = services.store();
    coins->text = std::to_string(store ? readCash(*store) : 0);
}

// Reads the slider itself, so the label also follows a value set by Load, which triggers no slider
// call.
void MainManu::fixedUpdate() {
    if (MySlider && num) num->text = std::to_string(volumePercent(MySlider->value));
}

void MainManu::Load() {
    // A value set by code calls nothing: the stored volume is not stored again.
    if (MySlider) MySlider->setValue(frontend::MenuServices(*this).storedVolume());
}

void MainManu::AdsDelay() {
    if (engine::AdService* ads = frontend::MenuServices(*this).ads()) {
        ads->ShowBannerTopLeft();
        ads->ShowBannerTopRight();
        ads->HideBannerBottomLeft();
    }
}

// The panels switch before the flag is stored, so the player gets past the notice even when there
// is no store to remember it.
void MainManu::save() {
    hide(privacy);
    show(MainManuPnl);
    frontend::MenuServices(*this).storeInt(keys::Save1, 1);
}

void MainManu::SettingPnlTrue() {
    hide(MainManuPnl);
    show(SettingPnl);
}

void MainManu::Settingback() {
    show(MainManuPnl);
    hide(SettingPnl);
}

void MainManu::ExitPnltrue() {
    hide(MainManuPnl);
    show(ExitPnl);
}

void MainManu::ExitNo() {
    show(MainManuPnl);
    hide(ExitPnl);
}

void MainManu::ExitYes() {
    frontend::MenuServices(*this).quit();
}

// Resets the listener to full volume before leaving, whatever the slider last set.
void MainManu::PlayButton() {
    const frontend::MenuServices services(*this);
    services.setListenerVolume(1);
    services.loadScene(scenes::Garage);
}

// Compares by identity, so the highlight passed in is turned on and the others off in a single
// pass. Gyro, for example, passes GyroBg, which leaves SteeringBg and ArrowBg hidden.
void MainManu::showSchemeHighlight(engine::SceneObject* shown) {
    // Always steering, gyroscope, touch, whichever of them is shown.
    for (engine::SceneObject* highlight : {SteeringBg, GyroBg, ArrowBg})
        setShown(highlight, highlight == shown);
}

void MainManu::Steering() {
    frontend::MenuServices(*this).setControlScheme(engine::ControlScheme::SteeringWheel);
    showSchemeHighlight(SteeringBg);
}

void MainManu::TouchScreen() {
    frontend::MenuServices(*this).setControlScheme(engine::ControlScheme::TouchButtons);
    showSchemeHighlight(ArrowBg);
}

void MainManu::Gyro() {
    frontend::MenuServices(*this).setControlScheme(engine::ControlScheme::Gyroscope);
    showSchemeHighlight(GyroBg);
}

// Applies the value to the listener first and then stores it, so the sound follows the slider even
// without a store. The stored value is what Load and the level screens read later.
void MainManu::Slider() {
    if (!MySlider) return;
    const frontend::MenuServices services(*this);
    services.setListenerVolume(MySlider->value);
    if (engine::StoredSettings* store = services.store())
        store->setFloat(keys::Muics, MySlider->value);
}

// Also applies the slider's current value, so a press that does not move the handle is still heard
// and stored.
void MainManu::SliderBtonBig() {
    if (Handle) Handle->setLocalScale({1.5f, 1.5f, 1});
    Slider();
}

// Only the size is undone; the volume needs no storing here because Slider has already done it.
void MainManu::SliderBtonSmall() {
    if (Handle) Handle->setLocalScale({1, 1, 1});
}

void MainManu::privecyPolicy() {
    frontend::MenuServices(*this).openUrl(frontend::webAddresses(engine()).PrivacyPolicyUrl);
}

void MainManu::MoreGames() {
    frontend::MenuServices(*this).openUrl(frontend::webAddresses(engine()).MoreGamesUrl);
}

void MainManu::RateUs() {
    frontend::MenuServices(*this).openUrl(frontend::webAddresses(engine()).RateUsUrl);
}

// Pays nothing itself: it only asks for the ad, and MenuServices picks between the ad and the
// no-internet notice.
void MainManu::RewardedAd() {
    frontend::MenuServices(*this).requestRewardedAd();
}

void manucoins::onEnable() {
    showCash();
}

// The label shows the stored cash after every change, a purchase in the garage too, not only
// what it was when its panel came up.
void manucoins::update() {
    showCash();
}

// An empty list or an unset first label ends the call before the store is looked up. Without a
// store the label reads 0.
void manucoins::showCash() {
    if (coins.empty() || !coins.front()) return;
    const engine::StoredSettings* store = frontend::MenuServices(*this).store();
    coins.front()->text = std::to_string(store ? readCash(*store) : 0);
}

}  // namespace game

// The strings are the names by which scenes fill the fields and buttons reach the operations, so
// renaming a method here must leave its string alone. AdsDelay has to stay registered for the
// delayed call in start.
TC_COMPONENT(game::MainManu, "MainManu") {
    using game::MainManu;
    const engine::FieldFlags required{.required = true, .perLevel = false, .assetDir = {}};
    type.published(MainManu::instance)
        .field("MainManuPnl", &MainManu::MainManuPnl, required)
        .field("SettingPnl", &MainManu::SettingPnl, required)
        .field("ExitPnl", &MainManu::ExitPnl, required)
        .field("privacy", &MainManu::privacy, required)
        .field("SteeringBg", &MainManu::SteeringBg, required)
        .field("GyroBg", &MainManu::GyroBg, required)
        .field("ArrowBg", &MainManu::ArrowBg, required)
        .field("Handle", &MainManu::Handle, required)
        .field("coins", &MainManu::coins, required)
        .field("MySlider", &MainManu::MySlider, required)
        .field("num", &MainManu::num, required)
        .op("save", &MainManu::save)
        .op("SettingPnlTrue", &MainManu::SettingPnlTrue)
        .op("Settingback", &MainManu::Settingback)
        .op("ExitPnltrue", &MainManu::ExitPnltrue)
        .op("ExitNo", &MainManu::ExitNo)
        .op("ExitYes", &MainManu::ExitYes)
        .op("PlayButton", &MainManu::PlayButton)
        .op("Steering", &MainManu::Steering)
        .op("TouchScreen", &MainManu::TouchScreen)
        .op("Gyro", &MainManu::Gyro)
        .op("Slider", &MainManu::Slider)
        .op("SliderBtonBig", &MainManu::SliderBtonBig)
        .op("SliderBtonSmall", &MainManu::SliderBtonSmall)
        .op("privecyPolicy", &MainManu::privecyPolicy)
        .op("MoreGames", &MainManu::MoreGames)
        .op("RateUs", &MainManu::RateUs)
        .op("RewardedAd", &MainManu::RewardedAd)
        .op("Load", &MainManu::Load)
        .op("AdsDelay", &MainManu::AdsDelay);
}

TC_COMPONENT(game::manucoins, "manucoins") {
    type.field("coins", &game::manucoins::coins,
               {.required = true, .perLevel = false, .assetDir = {}});
}
