#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/HumanoidBone.h"
#include "platform/scene/Component.h"

namespace tk {

/// Plays one of its states' clips at a time, and moves between states as its parameters say.
///
///     animator.AddState(idle);  // the first is where it starts
///     animator.AddState(cheer);
///     animator.AddTransition(Animator::kAnyState, "cheer", {{"goodanswer", true}, {"anim", 2}});
///     animator.AddExit("cheer", "idle");
///
/// Being disabled puts what it moved back to rest and rewinds it to the first state.
class Animator : public Component {
public:
    static inline const std::string kAnyState;

    /// A parameter that was never set is 0 (false).
    struct Condition {
        std::string parameter;
        int equals = 1;
    };

    float speed = 1;
    float blendSeconds = 0.12f;  ///< from one state's pose into the next
    /// Filled for a humanoid character.
    std::map<HumanoidBone, Ref<Transform>> humanoid;

    /// The state has the clip's name.
    void AddState(AnimationClip clip);
    /// Taken as soon as all conditions hold; earlier transitions win. None leads from a state into itself.
    void AddTransition(std::string from, std::string to, std::vector<Condition> conditions);
    /// Taken once the clip of `from` has played through and the conditions hold.
    void AddExit(std::string from, std::string to, std::vector<Condition> conditions = {});
    /// The usual pair: into `state` while the bool is set, and back to `rest` when it is cleared.
    void AddSwitch(const std::string& parameter, const std::string& rest, const std::string& state);

    void SetBool(const std::string& name, bool value) { SetInteger(name, value ? 1 : 0); }
    void SetInteger(const std::string& name, int value) { parameters[name] = value; }
    int GetInteger(const std::string& name) const;

    /// Starts the state from its beginning. An unknown name is logged.
    void Play(std::string_view state);
    /// Empty, and of length 0, for an animator without states.
    std::string CurrentState() const { return states.empty() ? "" : states[current].name; }
    float CurrentStateLength() const { return states.empty() ? 0 : states[current].length; }
    const std::deque<AnimationClip>& Clips() const { return states; }

    bool IsHumanoid() const { return !humanoid.empty(); }
    Transform* BoneTransform(HumanoidBone bone) const;

private:
    friend class Animation;

    struct Transition {
        std::string from, to;
        std::vector<Condition> conditions;
        bool waitsForEnd;
    };
    /// One channel of one transform. Its values are relative to the rest pose.
    struct Binding {
        Ref<Transform> target;
        AnimationClip::Channel channel;
        Vec3 restVector;
        Quat restRotation;
        Vec3 shown, blendFrom;

        Vec3 Neutral() const { return channel == AnimationClip::Channel::Scale ? kOne : Vec3{}; }
        bool Follows(const AnimationClip::Track& t) const { return t.target == target && t.channel == channel; }
        void Show(Vec3 value);
    };

    void OnEnable() override;
    void OnDisable() override;

    void Advance(float seconds);
    void FollowTransitions();
    void ShowPose(float share);

    std::deque<AnimationClip> states;
    std::vector<Transition> transitions;
    std::map<std::string, int> parameters;
    std::vector<Binding> bindings;
    std::size_t current = 0;
    double played = 0;  ///< lengths of the current clip
    float blended = 1;
};

}  // namespace tk
