#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Scheduler.h"

namespace tk {

/// Builds one copy of something and returns its root.
using Template = std::function<SceneObject&(Scene&)>;

/// The objects that a device has now: those of the loaded scene, and those kept from earlier ones.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }

    SceneObject& Create(std::string objectName, Vec3 position = {}, Vec3 euler = {});

    /// Holds back the components that `build` adds, so that all are wired before any wakes. Then they wake in the
    /// order added, and are enabled in that order.
    void Assemble(const std::function<void()>& build);
    /// A copy that keeps the template's own local pose.
    SceneObject& Instantiate(const Template& original, SceneObject* parent = nullptr);
    /// A copy at a pose in the world.
    SceneObject& Instantiate(const Template& original, const Pose& pose, SceneObject* parent = nullptr);

    /// Every object, in the order created.
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }
    SceneObject* FindByName(std::string_view objectName, Inactive inactive = Inactive::Skip) const;
    SceneObject* FindByTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;

    template <class T>
    T* Find(Inactive inactive = Inactive::Skip) const {
        for (const auto& object : objects) {
            if (!object->IsActive() && inactive == Inactive::Skip) continue;
            if (T* found = object->Get<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        for (const auto& object : objects) {
            if (object->Parent() || (!object->IsActive() && inactive == Inactive::Skip)) continue;
            object->Collect(found, inactive);
        }
        return found;
    }

private:
    friend class Component;
    friend class Device;
    friend class SceneObject;

    struct Sentence {
        Ref<SceneObject> object;
        double due;
    };
    struct TickList {
        std::vector<Component*> members;  ///< null where one has left since the last sweep
        bool hasGaps = false;
    };

    // The device's part of a frame.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void SendFocus(bool focused);
    void FinishFrame();
    void Unload(bool keptObjectsToo);

    void Register(Component& component);
    /// Wakes, enables or disables each of them as its flags and its object now ask.
    static void Settle(std::vector<Component*> components);
    void Enable(Component& component);
    void Disable(Component& component);
    void List(Component& component);
    void Unlist(Component& component, int tick);
    void RunTick(int tick, void (Component::*callback)());
    void SweepTickLists();
    void DestroyNow(const std::vector<SceneObject*>& roots);
    void Retire(Component& component);

    std::string name;
    std::vector<std::unique_ptr<SceneObject>> objects;
    Scheduler scheduler;
    std::array<TickList, 3> ticks;
    std::vector<Component*> assembled;
    std::vector<Ref<Component>> unstarted, doomedComponents;
    std::vector<Sentence> doomedObjects;
    std::uint64_t componentsAdded = 0;
    bool assembling = false;
};

}  // namespace tk
