// The browser has no programs to start: posix_spawnp, which the desktop build opens web
// pages through (xdg-open), is missing from emscripten's C library. The browser build opens
// pages with window.open instead, so this only answers "not here" to anything that asks.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}
