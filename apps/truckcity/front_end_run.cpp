/*
 * Loads the first scene and then alternates between running one frame and letting the walk take
 * one step, until the walk leaves its walking state or the time limit passes.
 */
#include "apps/truckcity/front_end_run.hpp"

#include "engine/core/engine.hpp"

namespace app {

bool walkFromSplash(engine::Engine& engine, const std::function<void()>& frame, double frameSeconds,
                    game::frontend::FrontEndWalk::Goal goal, double maxSeconds, std::ostream& out,
                    std::ostream& err) {
    using State = game::frontend::FrontEndWalk::State;
    engine.scenes().load(engine.scenes().names().front());
    game::frontend::FrontEndWalk walk(engine, goal);
    // Time is counted in frames, not by a clock. With frames of 0.5 s and a limit of 1 s, three
    // frames run and the check fails at 1.5. The state is tested first, so arriving on the last
    // frame still succeeds.
    for (double waited = 0; walk.state() == State::Walking; waited += frameSeconds) {
        if (waited > maxSeconds) {
            err << "truckcity run: the menus did not reach the level within " << maxSeconds
                << " s\n";
            return false;
        }
        frame();
        if (auto pressed = walk.step()) out << "        player presses " << *pressed << '\n';
    }
    if (walk.state() == State::Stuck) {
        err << "truckcity run: " << walk.problem() << '\n';
        return false;
    }
    return true;
}

}  // namespace app
