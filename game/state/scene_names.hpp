#pragma once
// The scenes the game loads by name. The splash scene has no name here: no operation loads
// it, the application opens with it. The gameplay scene is loaded by name from the level list
// and otherwise reloads itself as the active scene (next level, restart).

#include <string_view>

namespace game::scenes {

inline constexpr std::string_view MainManu = "MainManu";
inline constexpr std::string_view Garage = "GARAGE";
inline constexpr std::string_view ModeSelection = "ModeSelection";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view GamePlay = "GamePlay";

}  // namespace game::scenes
