#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Transform.h"

namespace tk {

/// A movement composed in code:
///
///     AnimationClip("wave", 0.8f).Loop().Turn(arm, {{0, 0, 40}, {0, 0, 80}, {0, 0, 40}}).At(0.5f, playSqueak)
///
/// Keys are spread evenly over the clip, eased from one to the next, and relative to the target's rest pose: the one
/// it has when the animator first meets it.
struct AnimationClip {
    enum class Channel { Position, Euler, Scale };

    struct Track {
        Ref<Transform> target;
        Channel channel;
        std::vector<Vec3> keys;
        bool eased = true;

        Vec3 Evaluate(float share) const;
    };
    struct Cue {
        float share;
        std::function<void()> call;
    };

    std::string name;
    float length;  ///< seconds
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<std::function<void(float)>> drivers;
    std::vector<Cue> cues;

    explicit AnimationClip(std::string clipName, float seconds = 1) : name(std::move(clipName)), length(seconds) {}

    AnimationClip& Loop();
    /// Offsets in the parent's space.
    AnimationClip& Move(Transform& target, std::vector<Vec3> offsets);
    /// Degrees about the target's own axes.
    AnimationClip& Turn(Transform& target, std::vector<Vec3> degrees);
    /// Turns by `degrees` at an even pace.
    AnimationClip& Spin(Transform& target, Vec3 degrees);
    /// Factors of the rest scale.
    AnimationClip& Scale(Transform& target, std::vector<Vec3> factors);
    /// For whatever is not a transform: called every frame with the share of the clip played, 0 to 1.
    AnimationClip& Drive(std::function<void(float)> driver);
    /// A clip event: called each time the clip passes that share of its length.
    AnimationClip& At(float share, std::function<void()> call);
};

}  // namespace tk
