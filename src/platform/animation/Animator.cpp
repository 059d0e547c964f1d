#include "platform/animation/Animator.h"

#include "platform/animation/Animation.h"

namespace tk {

using Channel = AnimationClip::Channel;

void Animator::AddState(AnimationClip clip) {
    for (const AnimationClip::Track& track : clip.tracks) {
        if (std::ranges::any_of(bindings, [&](const Binding& known) { return known.Follows(track); })) continue;
        const Transform& target = *track.target;
        Binding binding{track.target, track.channel,
                        track.channel == Channel::Scale ? target.LocalScale() : target.LocalPosition(),
                        target.LocalRotation()};
        binding.shown = binding.blendFrom = binding.Neutral();
        bindings.push_back(binding);
    }
    states.push_back(std::move(clip));
}

void Animator::AddTransition(std::string from, std::string to, std::vector<Condition> conditions) {
    transitions.push_back({std::move(from), std::move(to), std::move(conditions), false});
}

void Animator::AddExit(std::string from, std::string to, std::vector<Condition> conditions) {
    transitions.push_back({std::move(from), std::move(to), std::move(conditions), true});
}

void Animator::AddSwitch(const std::string& parameter, const std::string& rest, const std::string& state) {
    AddTransition(rest, state, {{parameter, true}});
    AddTransition(state, rest, {{parameter, false}});
}

int Animator::GetInteger(const std::string& name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? 0 : found->second;
}

void Animator::Play(std::string_view state) {
    const auto found = std::ranges::find(states, state, &AnimationClip::name);
    if (found == states.end()) return LogWarning("The animator of \"{}\" has no state \"{}\".", object().name, state);
    current = found - states.begin();
    played = 0;
    blended = 0;
    for (Binding& binding : bindings) {
        const Vec3 shown = binding.shown;
        // After a spin, the way back is the short one.
        const Vec3 unwound{DeltaAngle(0, shown.x), DeltaAngle(0, shown.y), DeltaAngle(0, shown.z)};
        binding.blendFrom = binding.channel == Channel::Euler ? unwound : shown;
    }
}

Transform* Animator::BoneTransform(HumanoidBone bone) const {
    const auto found = humanoid.find(bone);
    return found == humanoid.end() ? nullptr : found->second.Get();
}

void Animator::OnEnable() { Animation::Current().Enlist(*this); }

void Animator::OnDisable() {
    for (Binding& binding : bindings) {
        if (binding.shown != binding.Neutral()) binding.Show(binding.Neutral());
    }
    current = 0;
    played = 0;
    blended = 1;
}

void Animator::Advance(float seconds) {
    if (states.empty()) return;
    FollowTransitions();
    const AnimationClip& clip = states[current];
    const double before = played;
    const double after = played += seconds * speed / std::max(clip.length, 1e-3f);
    blended = blendSeconds > 0 ? Clamp01(blended + seconds / blendSeconds) : 1;

    const auto share = static_cast<float>(clip.loop ? after - std::floor(after) : std::min(after, 1.0));
    ShowPose(share);
    if (clip.loop || before < 1) {
        for (const auto& driver : clip.drivers) driver(share);
    }
    for (const AnimationClip::Cue& cue : clip.cues) {
        const double next = clip.loop ? cue.share + std::ceil(before - cue.share) : cue.share;
        if (before <= next && next < after) cue.call();
    }
}

void Animator::FollowTransitions() {
    const std::string& state = states[current].name;
    const auto holds = [&](const Condition& condition) { return GetInteger(condition.parameter) == condition.equals; };
    for (const Transition& transition : transitions) {
        if (transition.to == state || (transition.from != state && transition.from != kAnyState)) continue;
        if ((transition.waitsForEnd && played < 1) || !std::ranges::all_of(transition.conditions, holds)) continue;
        return Play(transition.to);
    }
}

void Animator::ShowPose(float share) {
    const auto& tracks = states[current].tracks;
    for (Binding& binding : bindings) {
        const auto track = std::ranges::find_if(tracks, [&](const auto& each) { return binding.Follows(each); });
        // A channel that has come to rest is left to whoever else wants to move it.
        if (track == tracks.end() && binding.shown == binding.Neutral()) continue;
        const Vec3 wanted = track == tracks.end() ? binding.Neutral() : track->Evaluate(share);
        binding.Show(blended < 1 ? Lerp(binding.blendFrom, wanted, blended) : wanted);
    }
}

void Animator::Binding::Show(Vec3 value) {
    shown = value;
    if (!target) return;
    switch (channel) {
        case Channel::Position: return target->SetLocalPosition(restVector + value);
        case Channel::Euler: return target->SetLocalRotation(restRotation * Quat::Euler(value));
        case Channel::Scale: return target->SetLocalScale(Scale(restVector, value));
    }
}

}  // namespace tk
