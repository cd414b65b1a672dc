#pragma once
// The way from the splash screen to a level, as a player takes it: accept the privacy notice,
// play, select the truck in the garage, choose the career mode, pick the level in the list.
// Each press goes through the UI's button code, found by the operation its button calls, so
// the walk follows the menus wherever the designers put the buttons.

#include <string>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace driver {

class FrontEndWalk {
public:
    FrontEndWalk(engine::Engine& engine, int levelIndex, int truck);

    void afterFrame();

    // The gameplay scene stands with the asked level.
    bool arrived() const;
    // The level list offers the level but it is locked in this store.
    bool levelLocked() const { return locked_; }
    const std::string& doing() const { return doing_; }

private:
    bool pressCalling(const char* operation, int argument = -1);
    // As pressCalling, once per visit of a scene: a player presses play once and waits.
    bool pressOnce(const char* operation, int argument = -1);
    void inGarage();

    engine::Engine& engine_;
    int level_;
    int truck_;
    int garageTurns_ = 0;
    const engine::Scene* visiting_ = nullptr;
    std::string visitingName_;
    std::vector<std::string> pressed_;
    double levelListSince_ = -1;
    bool locked_ = false;
    std::string doing_ = "opening the game";
};

}  // namespace driver
