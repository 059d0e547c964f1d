#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace tk {

/// OutBack overshoots its end and settles.
enum class Ease { Linear, OutQuad, InOutSine, OutBack };

float Eased(Ease ease, float share);

/// A change spread over time, made by the functions below. It plays also while its target is inactive, and ends
/// with that target. Keep a Ref to reach it later.
class Tween : public Tracked {
public:
    using Step = std::function<void(float)>;

    Tween(const Tracked& tweened, float length, Step show) : target(tweened), seconds(length), step(std::move(show)) {}

    /// OutQuad unless set.
    Tween& SetEase(Ease value);
    Tween& OnComplete(std::function<void()> call);

    bool IsPlaying() const { return !ended && target; }
    /// Jumps to the end, with the completion call.
    void Complete();
    /// Stops where it is.
    void Kill() { ended = true; }

private:
    friend class Animation;
    void Advance(float frameTime);

    Ref<const Tracked> target;
    float seconds;
    Step step;
    Ease ease = Ease::OutQuad;
    float elapsed = 0;
    std::function<void()> onComplete;
    bool ended = false;
};

/// Hands `show` the value every frame.
Tween& TweenValue(const Tracked& target, float from, float to, float seconds, Tween::Step show);
Tween& TweenDelayedCall(const Tracked& target, float seconds, std::function<void()> call);

// Each starts from where the transform is now.
Tween& TweenLocalPosition(Transform& target, Vec3 to, float seconds);
Tween& TweenLocalRotation(Transform& target, Vec3 toEuler, float seconds);
Tween& TweenScale(Transform& target, Vec3 to, float seconds);

/// A punch swings out by `amount` and dies away, ending where it began. `vibrations` counts swings a second;
/// `elasticity`, 0 to 1, is how far it swings back past the start.
Tween& PunchPosition(Transform& target, Vec3 amount, float seconds, int vibrations = 10, float elasticity = 1);
Tween& PunchScale(Transform& target, Vec3 amount, float seconds, int vibrations = 10, float elasticity = 1);

void CompleteTweens(const Tracked& target);
void KillTweens(const Tracked& target);

/// A tween that the scene sets up and game code restarts by its identifier.
class TweenPlayer : public Component {
public:
    std::string id;
    std::function<Tween&(Transform&)> create;
    bool playOnWake = false;  ///< each time it is enabled

    /// Puts the transform back where the first play found it, and plays again.
    void Restart();
    /// Restarts the players of that identifier on this object.
    void RestartById(std::string_view wanted) const;
    /// Restarts the active players of that identifier anywhere in the scene.
    void RestartAllById(std::string_view wanted) const;

private:
    struct Placement {
        Pose pose;
        Vec3 scale;
    };

    void OnEnable() override;

    std::optional<Placement> origin;
    Ref<Tween> playing;
};

}  // namespace tk
