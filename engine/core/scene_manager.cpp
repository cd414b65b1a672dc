#include "engine/core/scene_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace engine {

SceneManager::~SceneManager() {
    backgroundScene_.reset();
    active_.reset();
}

void SceneManager::registerScene(std::string name, Builder build) {
    if (has(name)) throw Error("scene '" + name + "' is registered twice");
    names_.push_back(std::move(name));
    builders_.push_back(std::move(build));
}

bool SceneManager::has(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::unique_ptr<Scene> SceneManager::build(const std::string& name) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) throw Error("there is no scene named '" + name + "'");
    return builders_[static_cast<std::size_t>(it - names_.begin())](engine_, name);
}

void SceneManager::load(const std::string& name) {
    if (!has(name)) throw Error("there is no scene named '" + name + "'");
    const TakenInput taken(engine_, name, false);
    pending_ = name;
}

void SceneManager::reloadActive() {
    if (!active_) throw Error("there is no active scene to reload");
    pending_ = active_->name();
}

std::shared_ptr<BackgroundLoad> SceneManager::loadInBackground(const std::string& name) {
    if (!has(name)) throw Error("there is no scene named '" + name + "'");
    background_ = std::make_shared<BackgroundLoad>();
    background_->sceneName = name;
    backgroundScene_.reset();
    return background_;
}

void SceneManager::loadNow(const std::string& name) {
    const TakenInput taken(engine_, name, true);
    replaceActive(build(name));
}

void SceneManager::unloadActive() {
    if (active_) active_->unload();
    active_.reset();
}

// The old scene goes completely (its components disabled, its sequences ended) before the new
// one wakes, so nothing of the two ever runs side by side.
void SceneManager::replaceActive(std::unique_ptr<Scene> next) {
    unloadActive();
    active_ = std::move(next);
    active_->activate();
    if (listener_) listener_(*active_);
}

void SceneManager::applyPending() {
    if (pending_) {
        const std::string name = *pending_;
        pending_.reset();
        replaceActive(build(name));
    }
    advanceBackgroundLoad();
}

// A background load builds its scene in its first frame, then reports progress in two more
// before holding at exactly 0.9; once allowed, the next frame makes it the active scene.
void SceneManager::advanceBackgroundLoad() {
    if (!background_ || background_->done) return;
    if (!backgroundScene_) {
        backgroundScene_ = build(background_->sceneName);
        background_->progress = 0.3f;
        return;
    }
    if (background_->progress < 0.9f) {
        background_->progress = std::min(0.9f, background_->progress + 0.3f);
        if (background_->progress > 0.85f) background_->progress = 0.9f;
        return;
    }
    if (!background_->allowActivation) return;
    auto load = background_;
    replaceActive(std::move(backgroundScene_));
    load->progress = 1.0f;
    load->done = true;
    background_.reset();
}

}  // namespace engine
