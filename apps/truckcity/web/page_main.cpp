// The browser page's game: the window host of `truckcity play` on a canvas that fills the
// page, with progress kept in the browser's IndexedDB and web links opened in a new tab.
// web/page/pre.js mounts the progress folder and fills it from IndexedDB before this runs,
// and hands the phone's lean to truckcity_tilt.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/play/frame_pump.hpp"
#include "apps/truckcity/play/play_loop.hpp"
#include "apps/truckcity/play/play_options.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace {

// The page opens the link in a new tab; the game's page stays as it was.
EM_JS(int, openTab, (const char* address), {
    const tab = window.open(UTF8ToString(address), '_blank');
    if (tab) tab.opener = null;
    return tab ? 1 : 0;
});

// SQLite's file lives in memory; pre.js copies the progress folder to IndexedDB.
EM_JS(void, keepProgress, (), { Module.keepProgress(); });

EM_JS(int, windowWidth, (), { return window.innerWidth; });
EM_JS(int, windowHeight, (), { return window.innerHeight; });
// The page's address may ask for a level: ?level=N opens the gameplay scene on it.
EM_JS(int, levelAsked, (), {
    const n = Number(new URLSearchParams(window.location.search).get('level'));
    return Number.isInteger(n) && n >= 1 && n <= 10 ? n : 0;
});

bool openInNewTab(const std::string& address) {
    return openTab(address.c_str()) != 0;
}

// The running game, for the page's questions below; set once the first scene is loaded.
app::GameHost* game = nullptr;
app::FrameDrawer* drawer = nullptr;

engine::SceneObject* objectAt(const char* path) {
    engine::Scene* scene = game ? game->engine().activeScene() : nullptr;
    return scene && path ? scene->findPath(path) : nullptr;
}

}  // namespace

// What the page (and its browser test) may ask and tell the game, by name from JavaScript.
extern "C" {

// The phone's lean, -1 (left) to 1 (right), for the tilt scheme; `sensed` 0 when the device
// stopped reporting it.
EMSCRIPTEN_KEEPALIVE void truckcity_tilt(float lean, int sensed) {
    if (drawer) drawer->overlay().setTilt(sensed ? std::optional<float>(lean) : std::nullopt);
}

// The active scene's name, or "" before the first one is loaded.
EMSCRIPTEN_KEEPALIVE const char* truckcity_scene() {
    engine::Scene* scene = game ? game->engine().activeScene() : nullptr;
    return scene ? scene->name().c_str() : "";
}

// 1 when the object at `path` of the active scene is shown, 0 when hidden, -1 when absent.
EMSCRIPTEN_KEEPALIVE int truckcity_shown(const char* path) {
    const engine::SceneObject* object = objectAt(path);
    return object ? (object->activeInHierarchy() ? 1 : 0) : -1;
}

// The current truck's "speed steering": km/h and -1 (left) to 1 (right); "" without one.
EMSCRIPTEN_KEEPALIVE const char* truckcity_truck() {
    static char text[64];
    engine::VehicleController* truck = game ? game->vehicles().currentController() : nullptr;
    text[0] = '\0';
    if (truck) std::snprintf(text, sizeof text, "%g %g", truck->speedKmh(), truck->steering());
    return text;
}

// The mean wall time of the game's last 60 frames in milliseconds (its WebGL calls run on
// after it returns, so this is the game's own share of a frame).
EMSCRIPTEN_KEEPALIVE double truckcity_frame_ms() {
    return app::meanFrameMilliseconds();
}

// Where the object was drawn in the last frame, "x y width height" in page pixels, or "".
EMSCRIPTEN_KEEPALIVE const char* truckcity_place(const char* path) {
    static char text[96];
    const engine::SceneObject* object = objectAt(path);
    const auto place = object && drawer ? drawer->overlay().placeOf(*object) : std::nullopt;
    text[0] = '\0';
    if (place)
        std::snprintf(text, sizeof text, "%g %g %g %g", place->x, place->y, place->width,
                      place->height);
    return text;
}
}

int main() {
    app::PlayOptions options;
    options.store = "/progress/settings.db";
    options.openGlEs = true;  // WebGL 2
    options.width = windowWidth();
    options.height = windowHeight();
    if (const int level = levelAsked()) {
        options.scene = "GamePlay";
        options.level = level;
    }
    options.openWebPage = openInNewTab;
    options.afterStoreWrite = keepProgress;
    options.started = [](app::GameHost& host, app::FrameDrawer& frames) {
        game = &host;
        drawer = &frames;
    };
    return app::play(options, std::cout, std::cerr);
}
