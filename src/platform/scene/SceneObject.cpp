/*
 * Keeps the object tree consistent: parent links, the cached active state, and the hand-over of
 * components to the scene. Changes to activity or parent go through RefreshActive, which updates
 * flags down the tree and then lets Scene::Settle run the callbacks. Destroy merely records a
 * sentence that the scene carries out in FinishFrame.
 */
#include "platform/scene/SceneObject.h"

#include <stdexcept>

#include "platform/scene/Component.h"

namespace tk {

SceneObject::SceneObject(Scene& scene, std::string objectName) : name(std::move(objectName)), home(scene) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(Layer value) {
    if (value < 0 || value > 31) throw std::out_of_range("a layer is a number from 0 to 31");
    if (std::exchange(layer, value) == value) return;
    for (const auto& component : components) component->OnLayerChanged();
}

void SceneObject::SetActive(bool active) {
    activeSelf = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    std::vector<Component*> affected;
    // Flags spread through the whole subtree before Settle runs a callback, so callbacks see one
    // consistent state.
    SpreadActive(affected);
    if (!affected.empty()) Scene::Settle(std::move(affected));
}

void SceneObject::SpreadActive(std::vector<Component*>& affected) {
    const bool active = activeSelf && !dying && (!parent || parent->activeInTree);
    // An unchanged result ends the descent, since the objects below depend on this value and their
    // own flags.
    if (std::exchange(activeInTree, active) == active) return;
    for (const auto& component : components) {
        if (!active) component->StopAllRoutines();
        affected.push_back(component.get());
    }
    for (SceneObject* child : children) child->SpreadActive(affected);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (SceneObject* child : children) {
        if (child->name == childName) return child;
        if (SceneObject* below = child->FindChild(childName)) return below;
    }
    return nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

SceneObject& SceneObject::CreateChild(std::string childName, Vec3 localPosition, Vec3 localEuler) {
    SceneObject& child = home.Create(std::move(childName), localPosition, localEuler);
    child.SetParent(this, false);
    return child;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    // IsWithin counts the object itself, so being its own parent is refused too, before anything
    // has changed.
    if (newParent && newParent->IsWithin(*this)) throw std::logic_error(name + " cannot be placed inside itself");
    const Pose pose = transform.GetPose();
    const Vec3 worldScale = transform.WorldScale();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    transform.Invalidate();
    if (keepWorldPose) {
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 needs a local
        // scale of 0.5.
        const Vec3 inherited = parent ? parent->transform.WorldScale() : kOne;
        transform.SetLocalScale({worldScale.x / inherited.x, worldScale.y / inherited.y, worldScale.z / inherited.z});
        transform.SetPose(pose);
    }
    RefreshActive();
}

void SceneObject::Adopt(std::unique_ptr<Component> component) {
    // The owner must be set before Register, which may wake the component at once.
    component->owner = this;
    home.Register(*components.emplace_back(std::move(component)));
}

void SceneObject::Destroy(float seconds) {
    // A delayed call leaves the object undoomed until its time comes, and does not undo an earlier
    // immediate one.
    doomed = doomed || seconds <= 0;
    home.doomedObjects.push_back({this, Device::Current().clock.time + seconds});
}

void SceneObject::KeepAcrossLoads() {
    if (parent) SetParent(nullptr);
    kept = true;
}

}  // namespace tk
