// Expectations on the engine's own state: objects, transforms, stored settings, static game
// state, the scene, time, reflected fields and timed sequences.

#include <cmath>

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "game/state/static_state.hpp"

namespace scenario {

namespace {

// Registers and runs the "expect" lines that look at the engine's own state. A handler reads its
// arguments by slot, fetches the live value through the Session (static game state is read
// directly), then gives expectThat the verdict, a text of what was wanted and a text of what was
// found. Slots count the variable words of a pattern from 0, with a choice such as running|ended
// taking one slot and fixed words and "=" taking none. Numbers with a fraction are compared
// through nearlyEqual, whole numbers and names exactly.
engine::Vec3 vectorArgs(const Args& a, std::size_t first) {
    // Takes slots first, first + 1 and first + 2: for "PATH X Y Z" the callers pass 1, which skips
    // the path and reads 1, 2 and 3. The casts are explicit because a braced initialiser refuses
    // to narrow a double to a float.
    return {static_cast<float>(a.number(first)), static_cast<float>(a.number(first + 1)),
            static_cast<float>(a.number(first + 2))};
}

std::string formatQuat(engine::Quat q) {
    return "(" + formatNumber(q.x) + ", " + formatNumber(q.y) + ", " + formatNumber(q.z) + ", " +
           formatNumber(q.w) + ")";
}

// Puts the path as the scenario wrote it beside the path of the object it resolved to, so a
// failure shows which object was really looked at.
std::string named(const std::string& path, const engine::SceneObject& o) {
    return path + " ('" + o.path() + "')";
}

void expectActive(Session& s, const Args& a, bool shown) {
    // Tests the object's own flag, not activeInHierarchy(), so an object left on below a hidden
    // parent still counts as shown.
    engine::SceneObject& o = s.paths().object(a[0]);
    expectThat(o.activeSelf() == shown, named(a[0], o) + (shown ? " shown" : " hidden"),
               o.activeSelf() ? "shown" : "hidden");
}

std::string storedText(const engine::StoredValue& v) {
    // The type is part of the text, so a stored int 1 and a stored float 1 can be told apart in a
    // failure.
    if (const auto* i = std::get_if<std::int32_t>(&v)) return "int " + std::to_string(*i);
    // std::get throws if the variant holds anything but a float here, so a further type in
    // StoredValue needs its own branch above this line.
    return "float " + formatNumber(std::get<float>(v));
}

void expectStored(Session& s, const Args& a) {
    const std::string what = "store " + a[0] + " = " + a[1];
    const std::optional<engine::StoredValue> v = s.store().find(a[0]);
    // A missing key fails the expectation at once, because everything below dereferences v.
    if (!v) throw ExpectationFailed(what, "absent");
    const double wanted = a.number(1);
    // The stored type picks the comparison, not the way V is written. An int must equal the parsed
    // V exactly, and a V that parseInt refuses does not hold; a float only has to be nearly equal.
    const bool holds = std::holds_alternative<std::int32_t>(*v)
                           ? parseInt(a[1]) && *parseInt(a[1]) == std::get<std::int32_t>(*v)
                           : nearlyEqual(std::get<float>(*v), wanted);
    expectThat(holds, what, storedText(*v));
}

void expectAbsent(Session& s, const Args& a) {
    const std::optional<engine::StoredValue> v = s.store().find(a[0]);
    // The arguments are evaluated before expectThat is entered, even when the key is absent as
    // wanted, so the empty text keeps *v from being read without a value.
    expectThat(!v, "store " + a[0] + " absent", v ? storedText(*v) : "");
}

// Static state belongs to no session; the unnamed parameter is there to fit the handler signature.
void expectStatic(Session&, const Args& a) {
    // Any word but LevelNo reads _index. The pattern admits just these two, so a third name there
    // needs a case here too.
    const int actual = a[0] == "LevelNo" ? game::StaticState::LevelNo : game::StaticState::_index;
    expectThat(actual == a.integer(1), "static " + a[0] + " = " + a[1], std::to_string(actual));
}

void expectScene(Session& s, const Args& a) {
    const engine::Scene* scene = s.engine().activeScene();
    // With no active scene the && stops before name() is called, and the expectation fails with
    // "no scene".
    expectThat(scene && scene->name() == a[0], "scene " + a[0],
               scene ? "scene " + scene->name() : "no scene");
}

void expectTimeScale(Session& s, const Args& a) {
    const float scale = s.engine().time().timeScale;
    expectThat(nearlyEqual(scale, a.number(0)), "timescale " + a[0], formatNumber(scale));
}

void expectField(Session& s, const Args& a) {
    const FieldTarget t = s.paths().member(a[0]);
    const engine::FieldValue actual = t.field->get(*t.component);
    // The wanted text goes over unparsed, together with the field it is meant for;
    // fieldValueMatches decides whether it fits the value just read.
    expectThat(fieldValueMatches(*t.field, actual, a[1]), a[0] + " = " + a[1], formatValue(actual));
}

void expectPose(Session& s, const Args& a) {
    engine::SceneObject& o = s.paths().object(a[0]);
    engine::SceneObject& other = s.paths().object(a[1]);
    // Position and rotation must both match. Scale is no part of a pose here, so two objects of
    // different size can still hold.
    const bool holds =
        nearlyEqual(o.position(), other.position()) && nearlyEqual(o.rotation(), other.rotation());
    expectThat(holds,
               named(a[0], o) + " at the pose of " + named(a[1], other) + ", " +
                   formatVec3(other.position()) + " turned " + formatQuat(other.rotation()),
               formatVec3(o.position()) + " turned " + formatQuat(o.rotation()));
}

void expectPosition(Session& s, const Args& a) {
    engine::SceneObject& o = s.paths().object(a[0]);
    const engine::Vec3 wanted = vectorArgs(a, 1);
    expectThat(nearlyEqual(o.position(), wanted), named(a[0], o) + " at " + formatVec3(wanted),
               formatVec3(o.position()));
}

// Euler angles in degrees, in the engine's order (Z, then X, then Y); any angles that give
// the same rotation hold.
void expectRotation(Session& s, const Args& a) {
    engine::SceneObject& o = s.paths().object(a[0]);
    const engine::Vec3 degrees = vectorArgs(a, 1);
    const engine::Quat wanted = engine::Quat::euler(degrees);
    // The wanted side prints the degrees and their quaternion, since the found side is a
    // quaternion and could not be compared with degrees by eye.
    expectThat(nearlyEqual(o.rotation(), wanted),
               named(a[0], o) + " turned " + formatVec3(degrees) + ", " + formatQuat(wanted),
               formatQuat(o.rotation()));
}

void expectScale(Session& s, const Args& a) {
    engine::SceneObject& o = s.paths().object(a[0]);
    const engine::Vec3 wanted = vectorArgs(a, 1);
    // Compares the local scale, so a factor that comes from a parent is not counted.
    expectThat(nearlyEqual(o.localScale(), wanted),
               named(a[0], o) + " scaled " + formatVec3(wanted), formatVec3(o.localScale()));
}

void expectParent(Session& s, const Args& a) {
    engine::SceneObject& o = s.paths().object(a[0]);
    // "none" is a keyword for having no parent and is never looked up as a path.
    engine::SceneObject* wanted = a[1] == "none" ? nullptr : &s.paths().object(a[1]);
    const engine::SceneObject* parent = o.parent();
    auto describe = [](const engine::SceneObject* p) {
        return p ? "'" + p->path() + "'" : std::string("none");
    };
    // Compares addresses: another object with the same path does not pass, and two null pointers
    // satisfy "none".
    expectThat(parent == wanted,
               "the parent of " + named(a[0], o) + " to be " +
                   (wanted ? named(a[1], *wanted) : std::string("none")),
               describe(parent));
}

void expectSequence(Session& s, const Args& a) {
    engine::Component& c = s.instance(a[0]);
    const bool wantRunning = a[2] == "running";
    const bool running = c.isSequenceRunning(a[1]);
    // "ended" means no more than not running, so this cannot tell a finished sequence from one
    // that was never started.
    expectThat(running == wantRunning, "sequence " + a[0] + " " + a[1] + " " + a[2],
               running ? "running" : "ended");
}

}  // namespace

void addExpectCommands(CommandTable& t) {
    t.add("expect shown PATH", [](Session& s, const Args& a) { expectActive(s, a, true); });
    t.add("expect hidden PATH", [](Session& s, const Args& a) { expectActive(s, a, false); });
    t.add("expect store KEY = V", expectStored);
    t.add("expect store KEY absent", expectAbsent);
    t.add("expect static LevelNo|_index = N", expectStatic);
    t.add("expect scene SCENE", expectScene);
    t.add("expect timescale X", expectTimeScale);
    t.add("expect field Class.field = VALUE", expectField);
    t.add("expect pose PATH = PATH2", expectPose);
    t.add("expect position PATH X Y Z", expectPosition);
    t.add("expect parent PATH = PATH2", expectParent);
    t.add("expect scale PATH X Y Z", expectScale);
    t.add("expect rotation PATH X Y Z", expectRotation);
    t.add("expect sequence Class NAME running|ended", expectSequence);
}

}  // namespace scenario
