/*
 * Brings up SDL video, a window, an OpenGL context and Dear ImGui in that order, each step resting
 * on the one before, and takes them down in reverse. The constructor hands over to createContext()
 * and then setUpUi(). A step that throws first undoes what was already made, because C++ runs no
 * destructor for an object whose constructor threw. In each frame beginUiFrame() comes before the
 * widgets, endUiFrame() after them and after the scene, and present() last.
 */
#include "apps/truckcity/play/game_window.hpp"

#include <filesystem>

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "render/ui_overlay.hpp"

namespace app {

namespace {

constexpr float kUiFontPixels = 48;  // drawn smaller where the layout asks; large stays crisp

std::string sdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "no reason given";
}

// SDL reads these attributes when it creates the context, so they are set anew for each try. A
// failed try leaves `context` null, and the next one can use the same window.
bool tryContext(SDL_Window* window, int profile, int major, int minor, void*& context) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}

}  // namespace

GameWindow::GameWindow(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError("no video device: " + sdlError());
    const char* driver = SDL_GetCurrentVideoDriver();
    // Settled before the window is made, since both the failure message below and the swap
    // interval depend on it.
    offscreen_ = driver && std::string(driver) == "offscreen";
    // SDL chooses the window's pixel format from these attributes, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // nothing draws with one
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Truck City", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        // Copied before the subsystem is shut down, as later SDL calls may replace the error text.
        const std::string why = sdlError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(
            "no OpenGL window (" + why + ")" +
            (offscreen_ ? ": offscreen pictures need EGL (Mesa's libegl-mesa0)" : ""));
    }
    createContext(options.openGlEs);
    setUpUi(options);
}

void GameWindow::createContext(bool openGlEs) {
    const auto core = [&] {
        return tryContext(window_, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, context_);
    };
    const auto es = [&] { return tryContext(window_, SDL_GL_CONTEXT_PROFILE_ES, 3, 0, context_); };
    // Whichever profile comes first, the second is tried only when the first fails, and the branch
    // is entered only when both did. With openGlEs set, a failing es() leads to core(), and a
    // success there skips the branch with context_ filled.
    if (openGlEs ? !es() && !core() : !core() && !es()) {
        const std::string why = sdlError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("neither OpenGL 3.3 core nor OpenGL ES 3.0 is available (" + why + ")");
    }
    SDL_GL_MakeCurrent(window_, context_);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glDescription_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33 and ES
    // 3.0 is 30. It asks the current context, which is why SDL_GL_MakeCurrent comes first.
    const int found = epoxy_gl_version();
    const bool enough = epoxy_is_desktop_gl() ? found >= 33 : found >= 30;
    if (!enough) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("OpenGL 3.3 core (or ES 3.0) is needed, but this machine has " +
                          glDescription_);
    }
    // An interval of 1 makes each swap wait for the display's refresh; an offscreen surface has no
    // display to wait for.
    SDL_GL_SetSwapInterval(offscreen_ ? 0 : 1);
}

void GameWindow::setUpUi(const WindowOptions& options) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout is the scene's, nothing to remember
    // With an error code, exists() reports a failure instead of throwing, and a path that can't be
    // examined counts as missing. A font problem is only noted, so the window still opens.
    std::error_code ec;
    if (options.fontFile.empty() || !std::filesystem::exists(options.fontFile, ec)) {
        fontProblem_ = "the UI font " +
                       (options.fontFile.empty() ? std::string("(none given)") : options.fontFile) +
                       " is missing; using ImGui's own";
        io.Fonts->AddFontDefault();
    } else if (!io.Fonts->AddFontFromFileTTF(options.fontFile.c_str(), kUiFontPixels)) {
        fontProblem_ = "the UI font " + options.fontFile + " could not be read; using ImGui's own";
        io.Fonts->AddFontDefault();
    }
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    // The GLSL version has to suit the kind of context that was really obtained, not the one asked
    // for.
    ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
}

// The ImGui backends go first, while the ImGui context and the OpenGL context they release things
// from still exist.
GameWindow::~GameWindow() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Pixels, not window points: on a display scaled by 2, a window 1280 points wide has a drawable
// 2560 pixels wide.
int GameWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GameWindow::beginUiFrame(const Pointer* pointer) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Placed between the two calls on purpose: the SDL backend's new frame may write the real
    // mouse's state, and ImGui::NewFrame() then reads what stands here.
    if (pointer) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {pointer->x, pointer->y};
        io.MouseDown[0] = pointer->down;
    }
    ImGui::NewFrame();
}

int GameWindow::endUiFrame() {
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    return render::UiOverlay::drawCalls(data);
}

void GameWindow::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace app
