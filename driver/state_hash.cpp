/*
 * Feeds one running hash from the active scene, then the stored entries, then two static fields,
 * so the result depends on the order of the feeding as well as on the values. Numbers go in by
 * their bytes, so a difference in the last bit of a position counts as a difference. Without an
 * active scene the first part is skipped and the rest still goes in.
 */
#include "driver/state_hash.hpp"

#include <cstring>
#include <string_view>
#include <variant>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/services/stored_settings.hpp"
#include "game/state/static_state.hpp"
#include "game/traffic/city_traffic.hpp"

namespace driver {

namespace {
// FNV-1a over the bytes of what goes in.
class Hasher {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        // The xor comes before the multiply, and the unsigned product wraps at 64 bits by design.
        // A size of zero leaves the hash as it was.
        for (std::size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    void text(std::string_view s) { bytes(s.data(), s.size()); }
    template <class T>
    void value(const T& v) {
        // Takes the object's raw bytes, so T must be a plain value without padding. 0.0 and -0.0
        // compare equal but hash differently.
        bytes(&v, sizeof v);
    }
    void vec(engine::Vec3 v) { value(v.x), value(v.y), value(v.z); }
    std::uint64_t result() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};
}  // namespace

std::uint64_t stateHash(const engine::Engine& engine, const engine::StoredSettings& store) {
    Hasher h;
    if (const engine::Scene* scene = engine.activeScene()) {
        h.text(scene->name());
        for (const engine::RigidBody* body : scene->findAll<engine::RigidBody>()) {
            const engine::SceneObject& o = body->object();
            h.text(o.path());
            h.vec(o.position());
            const engine::Quat r = o.rotation();
            h.value(r.x), h.value(r.y), h.value(r.z), h.value(r.w);
            h.vec(body->velocity());
            h.vec(body->angularVelocity());
        }
        // The city's cars have no body: their places and speeds go in by themselves.
        if (const game::CityTraffic* traffic = game::CityTraffic::instance.get())
            for (const game::CityCar& car : traffic->carStates()) {
                h.vec(car.position);
                h.vec(car.forward);
                h.value(car.speed);
            }
    }
    for (const engine::StoredEntry& e : store.entries()) {
        h.text(e.key);
        // Whatever type the entry holds goes in by its bytes. A type that owns memory would put a
        // pointer into the hash, which changes from run to run.
        std::visit([&h](auto v) { h.value(v); }, e.value);
    }
    h.value(game::StaticState::LevelNo);
    h.value(game::StaticState::_index);
    return h.result();
}

}  // namespace driver
