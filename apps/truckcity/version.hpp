#pragma once
// The game's version, as the build names it (the project's version in CMakeLists.txt).

namespace app {
inline constexpr const char* kVersion = TC_VERSION;
}
