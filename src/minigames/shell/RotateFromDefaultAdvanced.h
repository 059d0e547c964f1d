#pragma once

#include "platform/math/Curve.h"
#include "platform/scene/Component.h"

namespace tk::minigames {

/// Turns its object from the pose it started in to an offset from it, and back.
class RotateFromDefaultAdvanced : public Component {
public:
    Vec3 rotationOffsetEuler;  ///< degrees about the rest pose's own axes
    bool useSpeedInsteadOfDuration = false;
    float duration = 1;         ///< seconds a pass
    float rotationSpeed = 180;  ///< degrees per second
    bool loop = false;
    bool yoyoLoop = false;
    bool playOnStart = true;
    bool playForwardOnStart = true;
    float startDelay = 0;  ///< seconds
    Curve curve = Curve::EaseInOut();
    bool useLocalRotation = true;

    /// Each replaces the running animation and starts from wherever the object is.
    void PlayToDesiredRotation() { PlayTo(TargetRotation()); }
    void PlayBackToDefaultRotation() { PlayTo(defaultRotation); }

    Routine PlayWithDelay(bool forward);
    /// One pass, and then as many more as `loop` or `yoyoLoop` ask for.
    Routine RotateRoutine(Quat start, Quat end, float seconds);
    Routine RotateOverTime(Quat from, Quat to, float seconds);
    float GetDuration(Quat from, Quat to) const;

private:
    void Start() override;
    void PlayTo(Quat end);

    Quat TargetRotation() const { return defaultRotation * Quat::Euler(rotationOffsetEuler); }
    Quat CurrentRotation() const { return useLocalRotation ? transform().LocalRotation() : transform().Rotation(); }
    void Show(Quat rotation);

    Quat defaultRotation;
    RoutineHandle rotateRoutine;
};

}  // namespace tk::minigames
