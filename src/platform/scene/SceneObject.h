#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Layer.h"
#include "platform/scene/Transform.h"

namespace tk {

class Component;
class Scene;

/// Whether a look-up also sees inactive objects.
enum class Inactive { Skip, Include };

/// A named place in a scene's tree, which owns components. Made by Scene::Create or CreateChild.
class SceneObject : public Tracked {
public:
    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    ~SceneObject() override;
    Scene& scene() const { return home; }

    Layer GetLayer() const { return layer; }
    void SetLayer(Layer value);
    void SetLayer(std::string_view layerName) { SetLayer(LayerNamed(layerName)); }

    /// Enables or disables the components below at once, and wakes those that have never been active.
    void SetActive(bool active);
    bool IsActiveSelf() const { return activeSelf; }
    /// True when this object and all above it are active.
    bool IsActive() const { return activeInTree; }

    SceneObject* Parent() const { return parent; }
    const std::vector<SceneObject*>& Children() const { return children; }
    /// Null when there is no such child.
    SceneObject* Child(std::size_t index) const { return index < children.size() ? children[index] : nullptr; }
    /// The first object of that name anywhere below, active or not.
    SceneObject* FindChild(std::string_view childName) const;
    bool IsWithin(const SceneObject& ancestor) const;
    SceneObject& CreateChild(std::string childName, Vec3 localPosition = {}, Vec3 localEuler = {});
    /// Becomes the last child of `newParent`, or a root.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);

    /// The component wakes at once, or at the end of Scene::Assemble when that is running.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Adopt(std::move(owned));
        return component;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// T may be a component type or an interface that components implement.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    T* GetInParents() const {
        T* own = Get<T>();
        return own || !parent ? own : parent->GetInParents<T>();
    }
    /// Depth first, this object's own components first, even when it is inactive.
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        Collect(found, inactive);
        return found;
    }
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const {
        T* found = Get<T>();
        for (const SceneObject* child : children) {
            if (!found && (child->activeSelf || inactive == Inactive::Include)) {
                found = child->GetInChildren<T>(inactive);
            }
        }
        return found;
    }

    /// Destroys the object with all below it at the end of the frame, or of the first frame `seconds` later.
    void Destroy(float seconds = 0);
    /// True from Destroy until the object is gone.
    bool IsDoomed() const { return doomed || (parent && parent->IsDoomed()); }
    /// Makes the object a root that survives scene loads.
    void KeepAcrossLoads();

private:
    friend class Scene;
    SceneObject(Scene& scene, std::string objectName);

    void Adopt(std::unique_ptr<Component> component);
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& affected);

    template <class T>
    void Collect(std::vector<T*>& found, Inactive inactive) const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        for (const SceneObject* child : children) {
            if (child->activeSelf || inactive == Inactive::Include) child->Collect(found, inactive);
        }
    }

    Scene& home;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    Layer layer = 0;
    bool activeSelf = true, activeInTree = true, kept = false, doomed = false, dying = false;
};

/// Shows or hides an object that the scene may have left out.
inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

inline void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}

}  // namespace tk
