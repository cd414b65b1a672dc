#pragma once
// One on/off switch shown as two buttons, only one at a time: the one that changes it. While
// the watched component is switched on, `whileOn` shows (its press switches it off) and
// `whileOff` is hidden; while it is off, the other way round. The buttons keep their own
// operations; this only chooses which one shows, from the state itself, so that whatever
// switched it (a button, a script) the button shown is right.

#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {

class SwitchButtons : public Component {
public:
    ObjectRef watched;
    std::string component;  // the registered type name of the watched component
    ObjectRef whileOn;
    ObjectRef whileOff;

    void onEnable() override;
    void lateUpdate() override;

    std::optional<std::string> wiringProblem() const;

private:
    void showTheOneThatChanges();
};

}  // namespace engine
