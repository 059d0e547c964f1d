/*
 * Builds the mascot's animators in code: the driver, his tail and his landing. The driver's states
 * come from a table of key poses, each made into a clip that turns body, head and arms and cues
 * the pizza slice in his hand. Driving is the hub: steering, good answers and bumps lead away from
 * it, and one-off acts lead back to it. State and parameter names are plain strings that must
 * match wherever they are used.
 */
#include "scenes/race/MascotAnimations.h"

#include "race/pickups/PlayFX.h"
#include "scenes/look/Model.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {
namespace {

using Keys = std::vector<Vec3>;

// Turns of the right arm in degrees.
constexpr Vec3 kAtTheWheel{-72, -8, 0}, kRaised{-20, 0, 150}, kWide{0, 0, 95}, kAtTheMouth{-125, -30, 0};

/// How each joint turns in one state. The left arm mirrors the right.
struct Act {
    const char* name;
    Keys body, head, arm{kAtTheWheel};
    float hop = 0;
    // An act that does not loop is given an exit back to "drive".
    bool loops = false;
};

// Mirroring left and right keeps the turn around x and reverses those around y and z.
Keys Mirrored(Keys keys) {
    for (Vec3& key : keys) key = {key.x, -key.y, -key.z};
    return keys;
}

std::vector<Act> DriverActs() {
    // An empty key is the rest pose, so an act that begins and ends with one joins smoothly onto
    // others.
    const Keys still{{}}, nod{{}, {14, 0, 0}, {}, {14, 0, 0}, {}}, shake{{}, {0, 35, 0}, {0, -35, 0}, {0, 35, 0}, {}};
    const Keys lookBack{{}, {0, 120, 0}, {0, 130, 10}, {}}, sway{{}, {0, 0, 14}, {0, 0, -14}, {}};
    const Keys cheer{kAtTheWheel, kRaised, kWide, kRaised, kAtTheWheel},
        eat{kAtTheWheel, kAtTheMouth, kAtTheMouth, kAtTheWheel};
    // The first act is the one that gets the long clip in AnimateDriver, so "idle" has to stay at
    // the top.
    return {
        {"idle", still, {{}, {0, 25, 0}, {}, {0, -25, 0}, {}}, {kAtTheWheel}, 0, true},
        {"drive", {{4, 0, 0}}, {{}, {4, 0, 0}, {}}, {kAtTheWheel}, 0.02f, true},
        {"left", {{4, 0, 14}}, {{0, -25, 6}}, {kAtTheWheel}, 0, true},
        {"right", {{4, 0, -14}}, {{0, 25, -6}}, {kAtTheWheel}, 0, true},
        {"end", sway, nod, {kRaised, kWide, kRaised, kWide, kRaised}, 0.35f, true},
        {"Good0", still, nod, {kAtTheWheel}, 0.12f},
        {"Good1", still, lookBack, cheer, 0.3f},
        {"Good2", sway, nod, cheer, 0.2f},
        {"Good3", {{}, {0, 180, 0}, {0, 180, 0}, {}}, still, cheer, 0.45f},
        {"BumpLeft", {{}, {0, 0, -28}, {0, 0, 10}, {}}, shake},
        {"BumpRight", {{}, {0, 0, 28}, {0, 0, -10}, {}}, shake},
        {"ThunderStruck", {{}, {0, 0, 9}, {0, 0, -9}, {0, 0, 9}, {0, 0, -9}, {0, 0, 9}, {}}, shake, {kWide}, 0.25f},
        {"HappyAnim1", still, nod, cheer, 0.25f},
        {"HappyAnim2", sway, lookBack, {kAtTheWheel, kWide, kWide, kAtTheWheel}, 0.1f},
        {"HappyAnim3", sway, still, {kAtTheWheel, kRaised, kRaised, kAtTheWheel}, 0.35f},
        {"Eat1", still, nod, eat},
        {"Eat2", sway, nod, eat},
        {"Eat3", still, {{}, {-30, 0, 0}, {-30, 0, 0}, {}}, eat, 0.15f},
        {"enoughpizza", {{}, {-14, 0, 0}, {-14, 0, 0}, {}}, shake, {kAtTheWheel, kWide, kWide, kAtTheWheel}},
    };
}

/// He holds a slice while he eats and throws the crust away. Whatever interrupts his meal empties his hand.
void HandleSlice(AnimationClip& clip, SceneObject& mascot) {
    using race::PizzaScliceInHand;
    const auto cue = [&](float share, void (PizzaScliceInHand::*act)()) {
        // The hand is looked up when the cue fires, so it may be added after the clip is made, or
        // be absent.
        clip.At(share, [&mascot, act] {
            if (auto* hand = mascot.Get<PizzaScliceInHand>()) (hand->*act)();
        });
    };
    const bool eats = clip.name.starts_with("Eat");
    // The cue comes right at the start of each driver state. A bump in the middle of "Eat1"
    // therefore clears the slice, although the cue at 0.75 is never reached.
    cue(0.01f, eats ? &PizzaScliceInHand::ShowPizzaScliceInHand : &PizzaScliceInHand::NoPizzaScliceInHand);
    if (eats) cue(0.75f, &PizzaScliceInHand::HidePizzaScliceInHand);
}

}  // namespace

Animator& AnimateDriver(const Mascot& mascot) {
    auto& animator = mascot.root.Add<Animator>();
    const std::vector<Act> acts = DriverActs();
    for (const Act& act : acts) {
        // Three seconds for the slow look around, 0.9 for the rest. An eating clip thus drops its
        // slice after about 0.68 seconds.
        AnimationClip clip(act.name, act.name == acts.front().name ? 3 : 0.9f);
        clip.loop = act.loops;
        HandleSlice(clip, mascot.root);
        animator.AddState(clip.Turn(mascot.body.transform, act.body)
                              .Move(mascot.body.transform, {{}, kUp * act.hop, {}})
                              .Turn(mascot.head.transform, act.head)
                              .Turn(mascot.rightArm.transform, act.arm)
                              .Turn(mascot.leftArm.transform, Mirrored(act.arm)));
    }
    // The bumps wait for 0 (left) and 1 (right), so the resting value has to be neither.
    animator.SetInteger("BumpWall", -1);
    animator.AddTransition(Animator::kAnyState, "end", {{"end", true}});
    animator.AddTransition("idle", "drive", {{"start", true}});
    // Answers and bumps start from the steering states only, so they do not cut short a reaction
    // that is already playing.
    for (const char* steering : {"drive", "left", "right"}) {
        for (int way = 0; way < 4; ++way) {
            animator.AddTransition(steering, fmt::format("Good{}", way), {{"goodanswer", true}, {"anim", way}});
        }
        animator.AddTransition(steering, "BumpLeft", {{"BumpWall", 0}});
        animator.AddTransition(steering, "BumpRight", {{"BumpWall", 1}});
    }
    // The state and the bool that switches it share one name.
    for (const char* side : {"left", "right"}) animator.AddSwitch(side, "drive", side);
    for (const Act& act : acts) {
        if (!act.loops) animator.AddExit(act.name, "drive");
    }
    return animator;
}

Animator& AnimateTail(const Mascot& mascot) {
    auto& animator = mascot.tail.Add<Animator>();
    const std::pair<const char*, float> swings[] = {{"wag", 0}, {"tailleft", -45}, {"tailright", 45}};
    for (const auto& [name, yaw] : swings) {
        // The tail sways 16 degrees to each side of its yaw, so "tailleft" swings between -61 and
        // -29.
        animator.AddState(AnimationClip(name, 0.7f)
                              .Loop()
                              .Turn(mascot.tail.transform, {{0, yaw - 16, 0}, {0, yaw + 16, 0}, {0, yaw - 16, 0}}));
        // "wag" is the state the other two return to and needs no switch of its own.
        if (yaw != 0) animator.AddSwitch(name, "wag", name);
    }
    return animator;
}

Animator& AnimateLanding(const Mascot& mascot) {
    Model canopy;
    canopy.Lathe({{0, 2}, {0.95f, 1.85f}, {0.75f, 2.2f}, {0.4f, 2.42f}, {0, 2.5f}}, palette::kTomato, 10);
    canopy.Rod({0, 0.6f, 0}, {0, 2.6f, 0}, 0.03f, palette::kSun, 5);
    // As a child of the body the umbrella follows the descent and the sway.
    Transform& umbrella = AddModel(mascot.body, "Umbrella", canopy, {0.38f, 0, 0.1f}).transform;

    auto& animator = mascot.root.Add<Animator>();
    animator.AddState(
        AnimationClip("landing", 2.5f)
            .Drive([body = Ref(mascot.body.transform)](float share) {
                // The part of the descent still to go. It is 1 at the start, 0.5 at a share of
                // 0.425, when he hangs 1.8 up, and 0 from 0.85 on. Height, sway and tilt are all
                // scaled by it, so he comes to rest upright on his place.
                const float left = Clamp01(1 - share / 0.85f);
                body->SetLocalPosition({0.6f * left * std::sin(share * 9), 3.6f * left, 0});
                body->SetLocalEuler({0, 0, 14 * left * std::cos(share * 9)});
            })
            .Scale(umbrella, {kOne, kOne, kOne, kOne, kOne, kOne, kOne, kOne * 0.01f})
            .Turn(mascot.rightArm.transform, {kRaised, kRaised, kRaised, kRaised, kRaised, kAtTheWheel})
            .Turn(mascot.leftArm.transform, Mirrored({kWide, kRaised, kWide, kRaised, kWide, kAtTheWheel})));
    return animator;
}

}  // namespace tk::scenes
