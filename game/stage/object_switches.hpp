#pragma once
// Showing and hiding the objects the scene hands a script. An unset reference is
// the validator's to report when the scene loads; here it is simply left alone.

#include "engine/core/scene_object.hpp"

namespace game::steps {

inline void show(engine::SceneObject* o) {
    if (o) o->show();
}
inline void hide(engine::SceneObject* o) {
    if (o) o->hide();
}

}  // namespace game::steps
