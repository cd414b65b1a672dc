#pragma once
// `truckcity run --from-splash`: the way from the splash screen through the menus and the
// garage to the level, walked as a player would (game/frontend/front_end_walk.hpp), with each
// press reported.

#include <functional>
#include <ostream>

#include "game/frontend/front_end_walk.hpp"

namespace engine {
class Engine;
}

namespace app {

// Opens the game's first scene and walks to the gameplay scene; `frame` runs one frame of the
// run. False, with the reason on `err`, when the way is shut or takes longer than
// `maxSeconds` of frames.
bool walkFromSplash(engine::Engine& engine, const std::function<void()>& frame, double frameSeconds,
                    game::frontend::FrontEndWalk::Goal goal, double maxSeconds, std::ostream& out,
                    std::ostream& err);

}  // namespace app
