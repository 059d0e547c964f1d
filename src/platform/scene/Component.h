#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/DeviceLocal.h"
#include "platform/device/Log.h"
#include "platform/scene/Event.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace tk {

class Collider;
struct Collision;

/// A piece of behaviour on a scene object. The platform calls it; docs/architecture.md gives the order.
class Component : public Tracked {
public:
    SceneObject& object() const { return *owner; }
    Transform& transform() const { return owner->transform; }
    Scene& scene() const { return owner->scene(); }

    void SetEnabled(bool value);
    bool IsEnabled() const { return enabled; }
    /// True between OnEnable and OnDisable.
    bool IsRunning() const { return running; }
    /// Removes this component from its object at the end of the frame.
    void DestroyComponent();

    /// Runs the routine to its first wait. It stops when the object is deactivated or the component destroyed, and
    /// does not start on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { ++routineEpoch; }
    std::uint32_t RoutineEpoch() const { return routineEpoch; }

    /// A delayed call is made even on an inactive object, and dies with its component.
    void CallAfter(std::string name, float seconds, std::function<void()> call);
    template <class Self>
    void CallAfter(std::string name, float seconds, void (Self::*method)()) {
        CallAfter(std::move(name), seconds, [this, method] { (static_cast<Self*>(this)->*method)(); });
    }
    /// Without a name, cancels all of this component's calls.
    void CancelCall(std::string_view name = {});
    bool IsCallPending(std::string_view name) const;

    /// Runs a callback on this component's behalf: what it throws is logged, and the frame goes on.
    template <class Callback>
    void Guarded(Callback&& callback) const {
        try {
            callback();
        } catch (const std::exception& failure) {
            Report(failure);
        }
    }

    // Contacts go to the running components of both objects.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

protected:
    /// Once, when the object is first active, even if the component is disabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first FixedUpdate or Update.
    virtual void Start() {}
    // A component that does not override one of these three leaves its list after the first call.
    virtual void FixedUpdate() { Decline(kFixed); }
    virtual void Update() { Decline(kFrame); }
    virtual void LateUpdate() { Decline(kLate); }
    virtual void OnDisable() {}
    /// Only for a component that has woken. Whatever dies in the same frame can still be read.
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool /*focused*/) {}

    /// After WatchTransform: the world pose is out of date. Comes once, until that pose is read again; only take note.
    virtual void OnTransformChanged() {}
    virtual void OnLayerChanged() {}
    void WatchTransform() { transform().watched = true; }

private:
    friend class Scene;
    friend class SceneObject;
    friend class Transform;
    enum Tick { kFixed, kFrame, kLate, kTickCount };
    static constexpr int kUnlisted = -1, kDeclined = -2;

    void Decline(Tick tick);
    void Report(const std::exception& failure) const;

    SceneObject* owner = nullptr;
    std::array<int, kTickCount> tickPlace{kUnlisted, kUnlisted, kUnlisted};
    std::uint32_t routineEpoch = 0;
    std::uint64_t serial = 0;  ///< the order in which components were added
    bool enabled = true, held = false, awake = false, running = false, started = false, doomed = false;
};

}  // namespace tk
