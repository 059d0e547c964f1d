/*
 * Prepares everything that follows the finish line, hidden until the race calls for it: fireworks
 * at the gate, a ride to a parking place, a headline, confetti and the result panel. Two moments
 * drive it. Hiding the display lays the ride from where the kart is, and showing the party object
 * fills in the medal, opens the panel, swings the camera round and plays the sounds.
 */
#include "platform/animation/Tween.h"
#include "race/helpers/EventRelays.h"
#include "race/track/Ranking.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Flourishes.h"
#include "scenes/race/Circuit.h"
#include "scenes/race/KartModels.h"
#include "scenes/race/RaceSet.h"

namespace tk::scenes {
namespace {

using namespace palette;

/// From wherever the kart crossed the line to a parking place of its own, in the same order as on the grid.
Spline RideOut(Vec3 from, Vec3 gridPlace) {
    // The grid place must lie in the run-up before the start line. One at its very beginning, 104
    // before the line, gives a ride of 50, and one 10 further on gives 60, which keeps the karts
    // as far apart as on the grid.
    const circuit::Spot grid = circuit::Locate(gridPlace);
    const float length = 50 + grid.distance - circuit::Length() - circuit::kRunUp.from;
    std::vector<Vec3> knots{from};
    for (const float share : {0.35f, 0.7f, 1.0f}) {
        // Half of the move across is done at a share of 0.35 and all of it at 0.7, so the kart
        // ends its ride straight in its lane.
        const float lateral = SmoothStep(circuit::Locate(from).lateral, grid.lateral, share / 0.7f);
        knots.push_back(circuit::At(length * share, lateral, kKartRadius).position);
    }
    return Spline(std::move(knots));
}

void SwingToTheFront(FollowCamera& camera) {
    // Copies of the starting offsets, because the tween overwrites the camera's own at each step.
    const Vec3 behind = camera.followOffset, ahead = camera.aimOffset;
    TweenValue(camera, 0, 1, 2.5f, [&camera, behind, ahead](float share) {
        // The offset ends at about {-3.4, -0.4, 7.3}: ahead and a little to one side, not straight
        // in front.
        camera.followOffset = Quat::Euler(0, 155 * share, 0) * Lerp(behind, {0, -0.4f, -8}, share);
        // The doubled share brings the aim to its target in half the time.
        camera.aimOffset = Lerp(ahead, {0, -1.3f, 0}, share * 2);
    }).SetEase(Ease::InOutSine);
}

SceneObject& AddGateFireworks(SceneObject& world) {
    SceneObject& fireworks = world.CreateChild("Celebration", circuit::At(0).position);
    for (const float side : {-1.0f, 1.0f})
        AddConfetti(fireworks, {11 * side, 12, 0}).transform().SetLocalScale(kOne * 4);
    fireworks.SetActive(false);
    return fireworks;
}

}  // namespace

void AddFinish(const RaceSet& set) {
    race::GameManager& flow = set.flow;
    set.kart.moving.celebration = AddGateFireworks(set.world);

    // The display is hidden first at the end, which is the moment to lay the ride from where the kart is.
    auto& ride = set.world.CreateChild("EndRide").Add<SplineContainer>();
    flow.splineEnd = ride;
    flow.splineColliderEnd = set.kart.controller.object().Get<SplineAnimator>();
    // The kart's handles are copied, since the handler runs long after this function has returned.
    // The root still gives the grid place, while the controller gives the place where the kart is
    // now.
    set.hud.Add<race::OnDisableEvent>().OnDisable_Evnet.Add([&ride, kart = set.kart] {
        ride.spline = RideOut(kart.controller.transform().Position(), kart.root.transform.Position());
    });

    Label& hooray = AddHeadline(*flow.cStart, "🎉 Hooray! 🎉", {kMiddle, {0, 200}, {900, 170}}, 120, kSun);
    hooray.object().Add<PopIn>().startScale = 0.2f;
    hooray.object().SetActive(false);
    flow.endCelebration = hooray.object();

    SceneObject& party = set.kart.chassis.CreateChild("Party");
    ParticleSystem& confetti = AddConfetti(party, {0, 2.5f, -3});
    confetti.transform().SetLocalScale(kOne * 1.8f);
    confetti.followsObject = true;
    confetti.area = {2.5f, 0, 0.5f};
    party.SetActive(false);
    flow.confettiCelebration = party;

    SceneObject& result = AddPanel(*flow.cStart, "Result", {kRightEdge, {-190, -70}, {300, 420}}, "Finished!", kOrange);
    RawImage& medal = AddRawImage(result, "Medal", {kTop, {0, -140}, {170, 170}});
    AddButton(result, "Again", "🔄", "Race again", {kBottom, {0, 100}, {220, 140}})
        .onClick.Add(flow, &race::GameManager::Restart);
    result.SetActive(false);

    // Activating the party object is the signal for the whole closing scene, so it has to stay
    // inactive until then.
    WhenShown(party, [set, &result, &medal] {
        // Read only now, when the placing is known.
        medal.texture = set.flow.raceManager->rankPlaceHolder->texture;
        result.SetActive(true);
        // Found by name, so it must match the box that AddRaceControls puts under the same parent.
        // That box has to exist by the time the party is shown.
        set.flow.cStart->FindChild("SteeringHint")->SetActive(false);
        set.kart.controller.setWindParticle(false);
        SwingToTheFront(set.kart.camera);
        set.flow.audioSourceGameplay->Play(AudioClip::Load("sounds/fanfare"));
        set.flow.audioSourceGameplay->PlayOneShot(AudioClip::Load("sounds/cheer"));
    });
}

}  // namespace tk::scenes
