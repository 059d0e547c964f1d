#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace tk::race {

/// Fires its event when it is disabled.
class OnDisableEvent : public Component {
public:
    SceneEvent OnDisable_Evnet;

private:
    void OnDisable() override { OnDisable_Evnet.Fire(); }
};

/// Fires one event when it is enabled and another when it is disabled.
class GameEvent : public Component {
public:
    SceneEvent OnEnableEvent;
    SceneEvent OnDisableEvent;

private:
    void OnEnable() override { OnEnableEvent.Fire(); }
    void OnDisable() override { OnDisableEvent.Fire(); }
};

/// Fires its event when a collider with the wanted tag enters its trigger.
class OnTriggerEnterEvent : public Component {
public:
    std::string targetTag = "truck";
    SceneEvent OnTriggerEnter_Evnet;

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Tells, at every physics step, which hands are inside its trigger.
class HandController : public Component {
public:
    SceneEvent OnTriggerStayLeftEvent;
    SceneEvent OnTriggerStayRightEvent;
    SceneEvent OnTriggerExitEvent;  ///< For any collider, hand or not.
    SceneEvent OnDisableEvent;

private:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider&) override { OnTriggerExitEvent.Fire(); }
    void OnDisable() override { OnDisableEvent.Fire(); }
};

}  // namespace tk::race
