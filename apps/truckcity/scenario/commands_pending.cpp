// Commands whose part of the engine has not landed yet: each is an error at its line that
// says what is missing, so that a scenario written today reads right and fails clearly.

#include "apps/truckcity/scenario/commands.hpp"

namespace scenario {

namespace {
// Gives scenario commands a place in the table while the engine part behind them is absent. The
// add functions pair each pattern with a handler made by pending, which throws notAvailableYet
// with the name of that part. Registering therefore succeeds, and the error comes when a handler
// is called.
CommandRun pending(std::string what) {
    // The closure owns its copy of the text, moved from the parameter. A capture by reference
    // would dangle, since pending has returned long before the handler is called. Session and
    // arguments stay unnamed because the outcome does not depend on them.
    return [what = std::move(what)](Session&, const Args&) { throw notAvailableYet(what); };
}
}  // namespace

// Commands are grouped by what a scenario author works with, while the text names the engine part
// that is absent. That is why two entries of this group point to engine/vehicle and the others to
// engine/services.
void addPlatformCommands(CommandTable& t) {
    t.add("device memory MB", pending("the device service (engine/services)"));
    t.add("net none|mobile|lan", pending("the application services (engine/services)"));
    // One pattern covers six lines, three ad kinds by two states, and all of them give the same
    // error.
    t.add("ads interstitial|rewarded|rewarded-interstitial loaded|empty",
          pending("the ad service (engine/services)"));
    t.add("ads length S", pending("the ad service (engine/services)"));
    t.add("reward", pending("the ad service (engine/services)"));
    t.add("package run-engine-at-start on|off", pending("the vehicle package (engine/vehicle)"));
    t.add("expect quality N", pending("the device service (engine/services)"));
    t.add("expect sleep never", pending("the device service (engine/services)"));
    t.add("expect ads CALL N", pending("the ad service (engine/services)"));
    t.add("expect banner topleft|topright|bottomleft shown|hidden",
          pending("the ad service (engine/services)"));
    // The escaped quotes belong to the pattern: the text is written in quotes on the scenario
    // line.
    t.add("expect log \"TEXT\"", pending("the log (engine/services)"));
    t.add("expect url \"URL\"", pending("the application services (engine/services)"));
    t.add("expect quit", pending("the application services (engine/services)"));
    t.add("expect scheme touch|gyro|wheel", pending("the vehicle package (engine/vehicle)"));
}

// Actions (press, slider) and expectations share a text when they wait for the same widget, so
// "press" and "expect interactable" both name the button.
void addWidgetCommands(CommandTable& t) {
    t.add("press PATH", pending("the button (engine/ui)"));
    t.add("slider PATH V", pending("the slider (engine/ui)"));
    t.add("expect text PATH \"T\"", pending("the text label (engine/ui)"));
    t.add("expect interactable PATH true|false", pending("the button (engine/ui)"));
    t.add("expect slider PATH X", pending("the slider (engine/ui)"));
    t.add("expect fill PATH X", pending("the fill image (engine/ui)"));
}

// The patterns spell out their full argument shape although the handlers read no argument, so the
// form of each command is already fixed.
void addMediaCommands(CommandTable& t) {
    t.add("expect listener X", pending("the audio listener (engine/media)"));
    t.add("expect audio PATH on|off", pending("the audio source (engine/media)"));
    t.add("expect audio PATH volume X", pending("the audio source (engine/media)"));
    t.add("expect anim PATH NAME = true|false", pending("the animator (engine/media)"));
    t.add("expect animator PATH on|off", pending("the animator (engine/media)"));
    t.add("expect follower PATH on|off", pending("the path follower (engine/media)"));
    t.add("expect farclip PATH X", pending("the camera (engine/media)"));
}

// Rigid bodies, colliders, vehicles and the vehicle camera each name their own part, so the error
// tells which of them a scenario is waiting for.
void addPhysicsCommands(CommandTable& t) {
    t.add("vehicle PATH external on|off", pending("the vehicle controller (engine/vehicle)"));
    t.add("expect body PATH kinematic true|false", pending("the rigid body (engine/physics)"));
    t.add("expect body PATH mass X", pending("the rigid body (engine/physics)"));
    t.add("expect body PATH drag X", pending("the rigid body (engine/physics)"));
    t.add("expect body PATH velocity X Y Z", pending("the rigid body (engine/physics)"));
    t.add("expect collider PATH on|off", pending("the box collider (engine/physics)"));
    // "current" is a fixed word in the place where the other vehicle expectations have their PATH.
    t.add("expect vehicle current PATH", pending("the vehicle package (engine/vehicle)"));
    t.add("expect vehicle PATH enabled true|false",
          pending("the vehicle controller (engine/vehicle)"));
    t.add("expect vehicle PATH running true|false",
          pending("the vehicle controller (engine/vehicle)"));
    t.add("expect vehicle PATH torque X", pending("the vehicle controller (engine/vehicle)"));
    t.add("expect vehicle PATH fuel X", pending("the vehicle controller (engine/vehicle)"));
    // "none" has an entry of its own beside the PATH form below; both lead to the same error.
    t.add("expect camera follows none", pending("the vehicle camera (engine/vehicle)"));
    t.add("expect camera follows PATH", pending("the vehicle camera (engine/vehicle)"));
    t.add("expect camera height X", pending("the vehicle camera (engine/vehicle)"));
    t.add("expect camera distance X", pending("the vehicle camera (engine/vehicle)"));
}

}  // namespace scenario
