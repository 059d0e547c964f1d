/*
 * Holds the tools that the activity builders share: placing objects along the track, bursts on the
 * kart, spoken numbers, and icons that fly across the display. Wayside switches groups of objects
 * on and off by the kart's distance along the circuit; a group joins through AddSpot and is
 * checked in each Update.
 */
#include "scenes/activities/Course.h"

#include "platform/animation/Tween.h"
#include "scenes/look/Effects.h"

namespace tk::scenes {
namespace {

// Behind the kart a group goes soon after it is passed; ahead it must appear early enough not to
// pop up in view.
constexpr float kSeenAhead = 125, kSeenBehind = 16;

}  // namespace

// The group starts hidden and is shown by the first Update that finds the kart in range. The
// margins are added once, here.
SceneObject& Wayside::AddSpot(SceneObject& parent, std::string name, circuit::Stretch stretch) {
    SceneObject& spot = parent.CreateChild(std::move(name));
    spot.SetActive(false);
    spots.emplace_back(spot, circuit::Stretch{stretch.from - kSeenAhead, stretch.to + kSeenBehind});
    return spot;
}

void Wayside::Update() {
    const float distance = circuit::Locate(kart->Position()).distance, lap = circuit::Length();
    for (const auto& [spot, seen] : spots) {
        // Repeat wraps the distance into one lap, so stretches across the line work. A spot at -66
        // is seen from -191 to -50, a span of 141; a kart 100 before the line is 91 into it, so
        // the spot shows.
        const bool near = Repeat(distance - seen.from, lap) < seen.to - seen.from;
        if (spot->IsActiveSelf() != near) spot->SetActive(near);
    }
}

ParticleSystem& Course::AddBurst(Color color, std::string_view icon) const {
    ParticleSystem& burst = AddSparkles(set.kart.chassis, color, {0, 2, 0});
    if (!icon.empty()) burst.sprite = Emoji(icon);
    burst.followsObject = true;
    burst.burst = 8;
    burst.transform().SetLocalScale(kOne * 2);
    return burst;
}

Template Course::FlyingIcon(Sprite picture, SceneObject& counter, float seconds) {
    return [picture, goal = Ref(counter.transform), seconds](Scene& scene) -> SceneObject& {
        SceneObject& icon = scene.Create("FlyingIcon");
        RectTransform::Of(icon).SetSizeDelta({56, 56});
        icon.Add<Image>().sprite = picture;
        TweenValue(icon, 0, 1, seconds, [&icon, goal](float share) {
            // The way is worked out anew on each step, in the space of the icon's parent, so the
            // icon must have been given a parent by then. Halfway through it has gone half the way
            // across but a quarter of the way up or down, which bends the path. It stays opaque
            // until eleven twelfths, then fades.
            const Vec3 way = icon.Parent()->transform.ToLocal(goal->Position());
            icon.transform.SetLocalPosition({way.x * share, way.y * share * share, 0});
            icon.transform.SetLocalScale(kOne * (1 + 0.4f * std::sin(kPi * share)));
            icon.Get<Image>()->color.a = Clamp01((1 - share) * 12);
        }).SetEase(Ease::InOutSine);
        return icon;
    };
}

std::vector<AudioClip> SpokenNumbers() {
    std::vector<AudioClip> numbers;
    for (int n = 1; n <= 10; ++n) numbers.push_back(Speech(std::to_string(n)));
    return numbers;
}

SceneObject& AddOnTrack(SceneObject& parent, std::string name, float distance, float lateral, float height) {
    return parent.CreateChild(std::move(name), circuit::At(distance, lateral, height).position,
                              {0, circuit::Heading(distance), 0});
}

void MakeTempting(SceneObject& figure) {
    figure.Add<Animator>().AddState(AnimationClip("tempt", 1.6f)
                                        .Loop()
                                        .Move(figure.transform, {{}, kUp * 0.35f, {}})
                                        .Turn(figure.transform, {{0, -22, 0}, {0, 22, 0}, {0, -22, 0}}));
}

}  // namespace tk::scenes
