#pragma once
// Ads that panels carry, and the game's answer to an earned reward.
//
// `Adsinter` asks for the top-left banner, the rectangle banner and an interstitial each time
// its panel shows. `bannerleft` shows the rectangle banner exactly while its panel is shown,
// also hiding it when the panel's scene goes while the panel is up.
//
// The reward grant: while a garage is open, the truck it shows is unlocked (given internet);
// anywhere else the player gets 1000 cash. Either way the log says "Rewarding User".

#include "engine/core/component.hpp"

namespace engine {
class AdService;
class Engine;
}  // namespace engine

namespace game {

class Adsinter : public engine::Component {
public:
    void onEnable() override;
};

class bannerleft : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;
};

// Run by the ad service once for each reward the player earns, on the main thread.
void gotReward(engine::Engine& engine);

// Makes `ads` run the reward grant; the host calls it once, when it creates the ad service.
void connectRewardGrant(engine::Engine& engine, engine::AdService& ads);

}  // namespace game
