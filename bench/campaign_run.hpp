#pragma once
// A fresh game (temporary store, the content's scenes) for the campaign benchmark and the
// soak tool, pinned to one core so that the figures speak of one core.

#include <sched.h>

#include <memory>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "engine/services/stored_settings.hpp"
#include "game/state/static_state.hpp"

namespace bench {

// The first core the process may run on: `taskset -c N` picks it, so that a busy machine's
// free core can be chosen.
inline void pinToOneCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            return;
        }
}

struct FreshGame {
    app::TemporaryDirectory folder;
    std::unique_ptr<app::GameHost> host;
    FreshGame() {
        game::StaticState::reset();
        app::GameHostOptions options;
        options.storeFile = folder.path() / "settings.db";
        options.storeMessages = [](std::string_view) {};
        host = std::make_unique<app::GameHost>(options);
        host->store().setFloat("Muics", 1.0f);
    }
};

}  // namespace bench
