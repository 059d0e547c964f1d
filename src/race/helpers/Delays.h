#pragma once

#include "platform/scene/Component.h"

namespace tk::race {

/// Shows an object a while after it is asked to.
class ActiveAfterTime : public Component {
public:
    Ref<SceneObject> targetObject;
    float activateAfterTime = 1;  ///< seconds

    void Active() { CallAfter("ActivateObject", activateAfterTime, &ActiveAfterTime::ActivateObject); }
    void ActivateObject() { SetActive(targetObject, true); }
};

/// Hides its own object a while after each time it is shown.
class DisableAfterTime : public Component {
public:
    float DisableTime = 1;  ///< seconds

    void TurnOffObject() { object().SetActive(false); }

private:
    void OnEnable() override { CallAfter("TurnOffObject", DisableTime, &DisableAfterTime::TurnOffObject); }
};

/// Fires its event a while after each time it is enabled.
class OnActiveEvent : public Component {
public:
    float delay = 0;  ///< seconds
    SceneEvent OnActive_Evnet;

    void DelayActive() { OnActive_Evnet.Fire(); }

private:
    void OnEnable() override { CallAfter("DelayActive", delay, &OnActiveEvent::DelayActive); }
};

}  // namespace tk::race
