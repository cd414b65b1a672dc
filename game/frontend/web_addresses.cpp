/*
 * Chooses between addresses the host provided and defaults built once, whose static storage keeps
 * the returned reference valid.
 */
#include "game/frontend/web_addresses.hpp"

#include "engine/core/engine.hpp"

namespace game::frontend {

const WebAddresses& webAddresses(const engine::Engine& engine) {
    static const WebAddresses defaults;
    const WebAddresses* provided = engine.findService<WebAddresses>();
    return provided ? *provided : defaults;
}

}  // namespace game::frontend
