#pragma once
// The window and its OpenGL context (SDL2), with Dear ImGui set up on them. OpenGL 3.3 core
// is asked for first, then OpenGL ES 3.0; a machine with neither gets a WindowError that says
// what it found. With SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen) the window is
// a surface in memory over EGL, so pictures render without a display.

#include <stdexcept>
#include <string>

struct SDL_Window;

namespace app {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool openGlEs = false;  // ask for OpenGL ES 3.0 first, as a phone or a browser would have
    // A TrueType font for the UI (Debian's fonts-dejavu-core); missing: ImGui's own.
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// A finger or the mouse's left button, in window points: what a test presses with where no
// person sits at the window.
struct Pointer {
    float x = 0, y = 0;
    bool down = false;
};

class GameWindow {
public:
    // Throws WindowError when no window or no suitable OpenGL context can be had.
    explicit GameWindow(const WindowOptions& options);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    SDL_Window* sdl() const { return window_; }
    // The drawable size in pixels (it follows resizes).
    int width() const;
    int height() const;
    bool offscreen() const { return offscreen_; }
    const std::string& glDescription() const { return glDescription_; }
    // What went wrong loading the UI font, or empty.
    const std::string& fontProblem() const { return fontProblem_; }

    // `pointer`, when given, stands in for the mouse this frame.
    void beginUiFrame(const Pointer* pointer = nullptr);
    // Draws the UI of this frame over the scene; returns ImGui's draw calls.
    int endUiFrame();
    void present();

private:
    void createContext(bool openGlEs);
    void setUpUi(const WindowOptions& options);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    std::string glDescription_;
    std::string fontProblem_;
};

}  // namespace app
