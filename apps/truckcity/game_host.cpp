/*
 * Builds the parts of a run in order of dependence: the store, the platform services that use it,
 * then the engine the services are attached to. Scenes come last, either from the caller's
 * function or from the content folder. Teardown starts with the engine.
 */
#include "apps/truckcity/game_host.hpp"

#include <iostream>

#include "engine/io/content_scenes.hpp"
#include "engine/services/log.hpp"
#include "game/frontend/ad_placements.hpp"
#include "game/state/stored_keys.hpp"

namespace app {

namespace {
std::unique_ptr<engine::StoredSettings> openStore(const GameHostOptions& options) {
    // An empty path means the player's own store, and the same test below decides how a file that
    // is no store is treated.
    const auto file =
        options.storeFile.empty() ? engine::StoredSettings::defaultPath() : options.storeFile;
    engine::StoredSettings::MessageSink sink = options.storeMessages;
    if (!sink) sink = [](std::string_view m) { std::cerr << "truckcity: " << m << '\n'; };
    // A store the player named must be one: a mistyped path is never set aside as damaged.
    const auto foreign =
        options.storeFile.empty() ? engine::ForeignFile::SetAside : engine::ForeignFile::Refuse;
    auto store = std::make_unique<engine::StoredSettings>(file, std::move(sink), foreign);
    store->afterEachWrite(options.afterStoreWrite);
    return store;
}

engine::PlatformOptions platformOptions(const GameHostOptions& options) {
    engine::PlatformOptions p;
    p.logToStderr = options.logToStderr;
    p.desktop = options.desktop;
    p.openWebPage = options.openWebPage;
    // The factory is called only when set; otherwise the platform options keep their default back
    // end.
    if (options.audioBackend) p.audioBackend = options.audioBackend();
    return p;
}
}  // namespace

// Members are built in the order the class declares them, so `store_` exists before the platform
// takes a reference to it.
GameHost::GameHost(const GameHostOptions& options)
    : store_(openStore(options)),
      platform_(std::make_unique<engine::Platform>(*store_, platformOptions(options))),
      engine_(std::make_unique<engine::Engine>()) {
    game::connectRewardGrant(*engine_, platform_->attach(*engine_));
    for (const std::string& line : game::keys::mistypedKeys(*store_))
        engine::logLine(*engine_, line);
    engine_->provide<engine::VehiclePackage>(vehicles_);
    if (options.registerScenes) {
        options.registerScenes(*engine_);
        try {
            contentDir_ = engine::findContentDir(options.contentDir);
        } catch (const engine::Error&) {
        }
    } else {
        contentDir_ = engine::findContentDir(options.contentDir);
        engine::registerContentScenes(engine_->scenes(), contentDir_);
    }
}

GameHost::~GameHost() {
    // The explicit reset keeps the engine first to go even if the members are reordered.
    engine_.reset();
}

bool GameHost::saveBeforeQuit() {
    return store_->saveUnsaved();
}

}  // namespace app
