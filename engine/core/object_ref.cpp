/*
 * Ties each reference to its object's shared life record, and throws the errors for reading one
 * that is unset or outlived.
 */
#include "engine/core/object_ref.hpp"

#include "engine/core/error.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

ObjectRef::ObjectRef(SceneObject* object)
    : object_(object), life_(object ? object->life() : nullptr) {}

SceneObject* ObjectRef::operator->() const {
    SceneObject* object = get();
    if (!object) throwUnsetReference("scene object");
    return object;
}

void throwUnsetReference(const char* what) {
    throw Error(std::string("a reference to a ") + what + " that was never set was read");
}

void ObjectRef::throwDestroyed() const {
    // The name comes from the life record, because object_ may point to freed memory by now.
    throw Error("the scene object '" + life_->path +
                "' was destroyed, and a reference to it was read afterwards");
}

}  // namespace engine
