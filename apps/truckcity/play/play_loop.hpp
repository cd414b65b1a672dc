#pragma once
// The window's loop: SDL's events into the game's inputs, a frame of the game, a frame drawn.

#include <ostream>

#include "apps/truckcity/play/play_options.hpp"

namespace app {

// Plays until the window closes (or --quit-after); 1 when no window can be had.
int play(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
