#pragma once
// Everything one run of the game stands on: the saved progress, the platform services, the
// vehicle package and the engine with the content's scenes registered. The headless run, the
// scenario runner and (later) the window each make one.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/vehicle/vehicle_package.hpp"

namespace app {

// The exit status of a game that quit with progress its store would not take (a full disk).
inline constexpr int kProgressUnsaved = 3;

struct GameHostOptions {
    std::filesystem::path storeFile;   // empty: the player's own store
    std::filesystem::path contentDir;  // empty: found as engine/io says
    // Registers the scenes the run can load; empty: the scene files of the content folder.
    std::function<void(engine::Engine&)> registerScenes;
    bool logToStderr = false;
    bool desktop = false;  // web pages open in the browser (the window); else only recorded
    engine::Application::Opener openWebPage;  // set: pages open through it (the browser build)
    std::function<void()> afterStoreWrite;    // after each saved change (the browser build)
    std::function<void(std::string_view)> storeMessages;  // empty: stderr
    // Makes the sound device's back end; empty: the null back end, which plays nothing.
    std::function<std::unique_ptr<engine::AudioBackend>()> audioBackend;
};

class GameHost {
public:
    explicit GameHost(const GameHostOptions& options);
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;
    ~GameHost();

    engine::Engine& engine() { return *engine_; }
    engine::StoredSettings& store() { return *store_; }
    engine::Platform& platform() { return *platform_; }
    engine::VehiclePackage& vehicles() { return vehicles_; }
    // The content folder the scenes come from (the models beside them); empty when the run's
    // scenes were registered without one and none is found.
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Writes again what the store refused during the run (a full disk); false, with the store's
    // message said, when it still can't. A host that quits with false exits non-zero.
    bool saveBeforeQuit();

private:
    std::unique_ptr<engine::StoredSettings> store_;
    std::unique_ptr<engine::Platform> platform_;
    engine::VehiclePackage vehicles_;
    std::filesystem::path contentDir_;
    // Declared last: the engine and its scenes go first, while the services still stand.
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
