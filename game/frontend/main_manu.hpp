#pragma once
// The main menu: the privacy notice until it has been accepted once, the main panel with the
// cash total, the settings panel (master volume, control scheme), the exit question, the web
// links and a rewarded ad that pays cash. Its buttons and its volume slider call the
// operations below; `Load` and `AdsDelay` run from the start-up.
//
// `manucoins` writes the cash total into a label when its panel is shown and on every frame.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"

namespace engine {
class SceneObject;
class Slider;
class TextLabel;
}  // namespace engine

namespace game {

class MainManu : public engine::Component {
public:
    static inline engine::Published<MainManu> instance;

    engine::ObjectRef MainManuPnl;
    engine::ObjectRef SettingPnl;
    engine::ObjectRef ExitPnl;
    engine::ObjectRef privacy;
    engine::ObjectRef SteeringBg;  // highlights behind the scheme buttons
    engine::ObjectRef GyroBg;
    engine::ObjectRef ArrowBg;
    engine::ObjectRef Handle;  // the volume slider's handle, grown while held
    engine::ComponentRef<engine::TextLabel> coins;
    engine::ComponentRef<engine::Slider> MySlider;
    engine::ComponentRef<engine::TextLabel> num;  // the volume as a whole percentage

    void start() override;
    void update() override;       // the cash label
    void fixedUpdate() override;  // the volume percentage

    // --- buttons and the slider ------------------------------------------------------------
    void save();
    void SettingPnlTrue();
    void Settingback();
    void ExitPnltrue();
    void ExitNo();
    void ExitYes();
    void PlayButton();
    void Steering();
    void TouchScreen();
    void Gyro();
    void Slider();
    void SliderBtonBig();
    void SliderBtonSmall();
    void privecyPolicy();
    void MoreGames();
    void RateUs();
    void RewardedAd();

    // --- run by the start-up ---------------------------------------------------------------
    void Load();
    void AdsDelay();

private:
    void showSchemeHighlight(engine::SceneObject* shown);
};

class manucoins : public engine::Component {
public:
    std::vector<engine::ComponentRef<engine::TextLabel>> coins;  // only the first is written

    void onEnable() override;
    void update() override;

private:
    void showCash();
};

// The percentage the volume label shows for a slider value: value x 100 in single precision,
// rounded to the nearest whole number, halves to the even one (12.5 gives 12, 13.5 gives 14).
int volumePercent(float sliderValue);

}  // namespace game
