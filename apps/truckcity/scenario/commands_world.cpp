// Set-up and world: stored settings, static game state, the frame rate, scenes, fields and
// positions.

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/math/quat.hpp"
#include "game/state/static_state.hpp"

namespace scenario {

namespace {

// Below one frame a second a single frame runs thousands of physics steps, and a wait of a
// second takes minutes; above a thousand, a second of game time is thousands of frames.
constexpr double kMinFramesPerSecond = 1;
constexpr double kMaxFramesPerSecond = 1'000;

void storeInt(Session& s, const Args& a) {
    s.store().setInt(a[0], a.integer(1));
}
void storeFloat(Session& s, const Args& a) {
    s.store().setFloat(a[0], static_cast<float>(a.number(1)));
}

std::int32_t& staticValue(const std::string& name) {
    return name == "LevelNo" ? game::StaticState::LevelNo : game::StaticState::_index;
}

void setStatic(Session&, const Args& a) {
    staticValue(a[0]) = a.integer(1);
}

void setFps(Session& s, const Args& a) {
    const double fps = a.number(0);
    if (!(fps >= kMinFramesPerSecond && fps <= kMaxFramesPerSecond))
        throw LineError("expected 1 to 1000 frames per second, got " + a[0]);
    s.setFramesPerSecond(fps);
}

// As the game loads a scene: the change takes effect at the start of the next frame.
void load(Session& s, const Args& a) {
    if (!s.engine().scenes().has(a[0])) throw LineError("there is no scene named '" + a[0] + "'");
    s.engine().scenes().load(a[0]);
    s.runFrames(1);
}

void setField(Session& s, const Args& a) {
    const FieldTarget target = s.paths().member(a[0]);
    target.field->set(*target.component, fieldValueFrom(*target.field, a[1]));
}

// With a yaw the object also turns to face that heading (degrees about the vertical), as a
// level's start pose turns its truck.
void move(Session& s, const Args& a) {
    engine::SceneObject& o = s.paths().object(a[0]);
    const engine::Vec3 position{static_cast<float>(a.number(1)), static_cast<float>(a.number(2)),
                                static_cast<float>(a.number(3))};
    if (!a.has(4)) return o.setPosition(position);
    o.setPose(position, engine::Quat::euler({0, static_cast<float>(a.number(4)), 0}));
}

// What a level script shows or hides, for stories that begin where such a script hands over.
void show(Session& s, const Args& a) {
    s.paths().object(a[0]).show();
}
void hide(Session& s, const Args& a) {
    s.paths().object(a[0]).hide();
}

}  // namespace

void addWorldCommands(CommandTable& t) {
    t.add("store int KEY N", storeInt);
    t.add("store float KEY V", storeFloat);
    t.add("static LevelNo|_index N", setStatic);
    t.add("fps V", setFps);
    t.add("load SCENE", load);
    t.add("set PATH.field VALUE", setField);
    t.add("move PATH X Y Z [YAW]", move);
    t.add("show PATH", show);
    t.add("hide PATH", hide);
}

}  // namespace scenario
