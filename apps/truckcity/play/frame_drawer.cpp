/*
 * Draws a frame in two layers, the scene through the renderer and the UI over it through the
 * window, and adds up what was drawn. The helpers set up an offscreen window and save the
 * framebuffer as a PNG; for pictures the order is hint, window, draw, then save.
 */
#include "apps/truckcity/play/frame_drawer.hpp"

#include <SDL2/SDL.h>
#include <imgui.h>

#include "apps/truckcity/game_host.hpp"
#include "engine/services/ad_service.hpp"
#include "render/picture.hpp"

namespace app {

FrameDrawer::FrameDrawer(GameWindow& window, std::function<void(const std::string&)> log)
    : window_(window), log_(log), overlay_(std::move(log)) {}

DrawnFrame FrameDrawer::draw(GameHost& host, const Pointer* pointer) {
    engine::Engine& engine = host.engine();
    if (!models_) {
        const std::filesystem::path& content = host.contentDir();
        // An empty folder is passed on as it is; adding "models" to it would name a folder in the
        // working directory.
        models_.emplace(content.empty() ? content : content / "models", log_);
    }
    view_.useModels(flat_ ? nullptr : &*models_);  // the flat look: every shape its solid
    const int width = window_.width(), height = window_.height();
    // The height is raised to at least 1, so a window of no height doesn't divide by zero.
    view_.gather(engine.activeScene(), static_cast<float>(width) / std::max(1, height));
    render::RenderQuality quality =
        flat_ ? render::flatQuality()
              : render::renderQualityFor(host.platform().device().qualityLevel());
    // Set after the tier is chosen, so the context's scale replaces the one from either quality.
    quality.renderScale = renderer_.contextRenderScale();
    renderer_.setQuality(quality);
    render::FrameStats scene =
        renderer_.beginFrame(view_, width, height, static_cast<float>(engine.time().time));
    // The UI is laid out while the scene is being drawn, and drawn over it after.
    window_.beginUiFrame(pointer);
    // Read after beginUiFrame, which prepares this frame's UI, so the overlay is laid out for the
    // current size.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const engine::AdService* ads = nullptr;
    try {
        // When the ad service can't be had, the overlay is drawn with a null pointer in its place.
        ads = &host.platform().ads();
    } catch (const engine::Error&) {
    }
    overlay_.draw(engine.activeScene(), &engine.persistentScene(), &host.vehicles(), ads, size.x,
                  size.y);
    // The scene must be presented before endUiFrame, or it would cover the UI. Its draw calls
    // count towards the scene's.
    scene.drawCalls += renderer_.present();
    DrawnFrame drawn;
    drawn.sceneDrawCalls = scene.drawCalls;
    drawn.shapes = scene.instances;
    drawn.drawnShapes = scene.drawnInstances;
    drawn.particles = scene.particles;
    drawn.shadowsCast = scene.shadowsCast;
    drawn.uiDrawCalls = window_.endUiFrame();
    return drawn;
}

WindowOptions offscreenWindow(int width, int height) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    return o;
}

void useOffscreenVideo() {
    // Takes effect only if set before SDL's video starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

bool savePicture(GameWindow& window, const std::string& file,
                 const std::function<void(const std::string&)>& log) {
    // Reads the current framebuffer, so call it after draw and before the window presents.
    const render::Picture picture = render::readFramebuffer(window.width(), window.height());
    if (render::writePng(picture, file)) return true;
    log("can't write the picture " + file);
    return false;
}

}  // namespace app
