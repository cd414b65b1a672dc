#pragma once
// Scenes by name, and the scene changes of a run.
//
// A load or reload asked for during a frame takes effect at the start of the next frame, so
// the rest of the step that asked still acts on the current scene. A background load builds
// the scene over a few frames; its progress rises from 0 and holds at exactly 0.9 until
// activation is allowed, then the scene replaces the current one and the load is done.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"

namespace engine {

class Engine;

struct BackgroundLoad {
    std::string sceneName;
    float progress = 0;
    bool allowActivation = false;
    bool done = false;
};

class SceneManager {
public:
    using Builder = std::function<std::unique_ptr<Scene>(Engine&, const std::string& name)>;
    // Told of every change of the active scene, for traces and the window's title.
    using Listener = std::function<void(const Scene& now)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    // Scenes in play order; the first registered is the one the application opens with.
    void registerScene(std::string name, Builder build);
    const std::vector<std::string>& names() const { return names_; }
    bool has(const std::string& name) const;

    Scene* active() const { return active_.get(); }

    void load(const std::string& name);  // throws engine::Error for an unknown name
    void reloadActive();
    std::shared_ptr<BackgroundLoad> loadInBackground(const std::string& name);

    // Replaces the active scene at once; for hosts and tests outside a frame.
    void loadNow(const std::string& name);
    void unloadActive();

    void setListener(Listener l) { listener_ = std::move(l); }

    // The engine calls this first thing in every frame.
    void applyPending();

private:
    std::unique_ptr<Scene> build(const std::string& name);
    void replaceActive(std::unique_ptr<Scene> next);
    void advanceBackgroundLoad();

    Engine& engine_;
    std::vector<std::string> names_;
    std::vector<Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pending_;
    std::shared_ptr<BackgroundLoad> background_;
    std::unique_ptr<Scene> backgroundScene_;
    Listener listener_;
};

}  // namespace engine
