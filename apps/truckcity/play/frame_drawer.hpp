#pragma once
// Draws one whole frame of the game into a window: the active scene through its current
// camera, then its UI and the ad placeholders. The window's loop, the pictures of a headless
// run and the render benchmark all draw through this.

#include <functional>
#include <optional>
#include <string>

#include "apps/truckcity/play/game_window.hpp"
#include "render/scene_renderer.hpp"
#include "render/scene_view.hpp"
#include "render/ui_overlay.hpp"

namespace app {

class GameHost;

struct DrawnFrame {
    int sceneDrawCalls = 0;
    int uiDrawCalls = 0;
    std::size_t shapes = 0;
    std::size_t drawnShapes = 0;  // of those, in view and within the draw distance
    std::size_t particles = 0;
    bool shadowsCast = false;  // the sun's shadow map was drawn again this frame
    int drawCalls() const { return sceneDrawCalls + uiDrawCalls; }
};

class FrameDrawer {
public:
    // Throws render::GlError when the renderer's shaders don't build on this context.
    FrameDrawer(GameWindow& window, std::function<void(const std::string&)> log);

    // `pointer`, when given, stands in for the mouse (see GameWindow::beginUiFrame).
    DrawnFrame draw(GameHost& host, const Pointer* pointer = nullptr);
    // The flat look (the solids and the sky only: no models, shadows or particles) in place
    // of the device's tier, for comparisons.
    void setFlat(bool flat) { flat_ = flat; }
    render::UiOverlay& overlay() { return overlay_; }
    // What the pointer could use in the frame just drawn.
    const std::vector<render::UiOverlay::Touchable>& touchable() const {
        return overlay_.touchable();
    }

private:
    GameWindow& window_;
    std::function<void(const std::string&)> log_;
    std::optional<render::ModelLibrary> models_;  // from the first host drawn
    render::SceneView view_;
    render::SceneRenderer renderer_;
    render::UiOverlay overlay_;
    bool flat_ = false;
};

// A window of `width` x `height` that draws offscreen (SDL's offscreen driver over EGL), for
// pictures on a machine without a display. Throws WindowError as GameWindow does.
WindowOptions offscreenWindow(int width, int height);
void useOffscreenVideo();

// A picture of what was just drawn, as a PNG; false (with a line on `log`) when it can't be
// written.
bool savePicture(GameWindow& window, const std::string& file,
                 const std::function<void(const std::string&)>& log);

}  // namespace app
