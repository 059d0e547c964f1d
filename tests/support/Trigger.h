#pragma once

#include "platform/physics/Collider.h"

namespace tk::test {

/// Tells a component that it has met the trigger on that object, without any driving.
inline void Meet(Component& component, SceneObject& object) {
    Collider* trigger = object.Get<Collider>();
    if (!trigger) {
        trigger = &object.Add<BoxCollider>();
        trigger->SetEnabled(false);
    }
    component.OnTriggerEnter(*trigger);
}

/// The same with a new object of that tag and name.
inline void Meet(Component& component, std::string tag, std::string name = "Zone") {
    SceneObject& object = component.scene().Create(std::move(name));
    object.tag = std::move(tag);
    Meet(component, object);
}

}  // namespace tk::test
