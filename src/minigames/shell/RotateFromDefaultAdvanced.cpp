/*
 * Animates a rotation as nested routines: one repeats passes, the other shows a single pass frame
 * by frame. The playing methods funnel into one that stops the running animation first, so that
 * two never write the rotation at once.
 */
#include "minigames/shell/RotateFromDefaultAdvanced.h"

namespace tk::minigames {

void RotateFromDefaultAdvanced::Start() {
    // Must be stored before anything plays, since the target is worked out from it.
    defaultRotation = CurrentRotation();
    if (playOnStart) StartRoutine(PlayWithDelay(playForwardOnStart));
}

Routine RotateFromDefaultAdvanced::PlayWithDelay(bool forward) {
    if (startDelay > 0) co_await Seconds(startDelay);
    forward ? PlayToDesiredRotation() : PlayBackToDefaultRotation();
}

void RotateFromDefaultAdvanced::PlayTo(Quat end) {
    rotateRoutine.Stop();
    const Quat start = CurrentRotation();
    rotateRoutine = StartRoutine(RotateRoutine(start, end, GetDuration(start, end)));
}

float RotateFromDefaultAdvanced::GetDuration(Quat from, Quat to) const {
    if (!useSpeedInsteadOfDuration) return duration;
    const float degrees = Angle(from, to);
    // Equal poses return 0 early, which also avoids 0 / 0 when the speed is 0.
    return degrees == 0 ? 0 : degrees / rotationSpeed;
}

Routine RotateFromDefaultAdvanced::RotateRoutine(Quat start, Quat end, float seconds) {
    while (true) {
        co_await RotateOverTime(start, end, seconds);
        if (!loop && !yoyoLoop) co_return;
        // A pass of no length never suspends, so without this wait the loop would spin forever
        // within one frame.
        if (!(seconds > 0)) co_await NextFrame();
        if (yoyoLoop) {
            std::swap(start, end);
        } else {
            start = CurrentRotation();
            end = TargetRotation();
        }
        seconds = GetDuration(start, end);
    }
}

Routine RotateFromDefaultAdvanced::RotateOverTime(Quat from, Quat to, float seconds) {
    for (float t = 0; t < seconds;) {
        t += FrameTime();
        Show(Slerp(from, to, curve.Evaluate(Clamp01(t / seconds))));
        co_await NextFrame();
    }
    // Lands exactly on the end, even if the curve does not finish at 1 or the pass has no length.
    Show(to);
}

void RotateFromDefaultAdvanced::Show(Quat rotation) {
    useLocalRotation ? transform().SetLocalRotation(rotation) : transform().SetRotation(rotation);
}

}  // namespace tk::minigames
