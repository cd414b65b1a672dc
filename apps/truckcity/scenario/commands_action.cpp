// Actions and time: calling operations as buttons do, and running frames.

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "engine/core/type_registry.hpp"

namespace scenario {

namespace {

// A scenario that asks for more than this is a typo, not a playtest: a day at 60 frames per
// second.
constexpr double kMaxFrames = 24.0 * 3600 * 60;

// Calls an operation by name on the component that the session finds for the class. The table has
// only checked that the word isn't empty, so its shape, the operation's name and the number are
// checked here, while the scenario runs.
void call(Session& s, const Args& a) {
    const std::string& target = a[0];
    // Splits at the last dot, so any earlier dots stay in the class name. ".Open" and "Door." are
    // refused, since one half would be empty.
    const std::size_t dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        throw LineError("expected Class.Operation, got '" + target + "'");
    engine::Component& c = s.instance(target.substr(0, dot));
    const std::string name = target.substr(dot + 1);
    const engine::OperationInfo* op = c.type().operation(name);
    if (!op) throw LineError(c.type().name + " has no operation named '" + name + "'");
    if (op->takesInt && !a.has(1))
        throw LineError(target + " takes a whole number: call " + target + " N");
    if (!op->takesInt && a.has(1)) throw LineError(target + " takes no number");
    c.call(name, a.has(1) ? a.integer(1) : 0);
}

// The count is a double so that a huge wait can be compared before it becomes a whole number. At
// 60 frames a second the limit is 86400 s.
void checkFrameCount(double frames, const std::string& asked) {
    if (frames > kMaxFrames)
        throw LineError("expected at most " + formatNumber(kMaxFrames) + " frames, got " + asked);
}

void wait(Session& s, const Args& a) {
    const double seconds = a.number(0);
    // Checked first because the frame limit only looks upwards and would let a negative time pass.
    if (seconds < 0) throw LineError("expected a time of 0 s or more, got " + a[0]);
    checkFrameCount(seconds * s.framesPerSecond(), a[0] + " s");
    s.runSeconds(seconds);
}

void frames(Session& s, const Args& a) {
    const int n = a.integer(0);
    if (n < 0) throw LineError("expected a number of frames of 0 or more, got " + a[0]);
    checkFrameCount(n, a[0]);
    s.runFrames(n);
}

}  // namespace

// The handlers read their arguments by position, so a change to a pattern here must be matched in
// its handler.
void addActionCommands(CommandTable& t) {
    t.add("call Class.Operation [N]", call);
    t.add("wait S", wait);
    t.add("frames N", frames);
}

}  // namespace scenario
