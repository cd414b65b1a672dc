#include "game/frontend/ad_placements.hpp"

#include "engine/core/engine.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/log.hpp"
#include "engine/services/stored_settings.hpp"
#include "game/frontend/menu_services.hpp"
#include "game/frontend/vehicle_selection.hpp"
#include "game/state/cash.hpp"

namespace game {

void Adsinter::onEnable() {
    if (engine::AdService* ads = frontend::MenuServices(*this).ads()) {
        ads->ShowBannerTopLeft();
        ads->ShowRectangleBannerBottomLeft();
        ads->ShowInterstitial();
    }
}

void bannerleft::onEnable() {
    if (engine::AdService* ads = frontend::MenuServices(*this).ads())
        ads->ShowRectangleBannerBottomLeft();
}

// Quietly: at the end of a run the ad service may be gone before the last panel.
void bannerleft::onDisable() {
    if (engine::AdService* ads = engine::AdService::instance.get()) ads->HideBannerBottomLeft();
}

void gotReward(engine::Engine& engine) {
    // A garage that has been left reads absent, although the reference was never cleared.
    if (VehicleSelectionN* garage = VehicleSelectionN::instacne.get()) {
        garage->RewardedByUnlock();
    } else if (auto* store = engine.findService<engine::StoredSettings>()) {
        addCash(*store, kRewardedAdReward);
    } else {
        engine::logLine(engine, "gotReward: no stored settings service; the cash is lost");
    }
    engine::logLine(engine, "Rewarding User");
}

void connectRewardGrant(engine::Engine& engine, engine::AdService& ads) {
    ads.setRewardHandler([&engine] { gotReward(engine); });
}

}  // namespace game

TC_COMPONENT(game::Adsinter, "Adsinter") {}

TC_COMPONENT(game::bannerleft, "bannerleft") {}
