/*
 * Adds two rivals that ride closed splines instead of using physics, and the ranking that compares
 * them with the racer. Each path is sampled from the circuit: near the line it keeps to the
 * rival's waiting side, and elsewhere it takes the side that ClearLane finds open. The rivals
 * stand still until the racer's kart enters a zone behind them, which plays both rides.
 */
#include "platform/physics/Collider.h"
#include "race/helpers/EventRelays.h"
#include "race/track/Ranking.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Ui.h"
#include "scenes/race/KartModels.h"
#include "scenes/race/MakesWay.h"
#include "scenes/race/RaceSet.h"
#include "scenes/race/TrackZones.h"

namespace tk::scenes {
namespace {

using namespace circuit;

constexpr float kWaitingPlace = -5;

/// The lateral offset that takes a kart past every wall and obstacle: it changes sides between one and the next.
float ClearLane(float distance) {
    // The last obstacle counts once more a lap earlier and the first a lap later, so any distance
    // has a neighbour on both sides. This needs a list that is not empty and is sorted along the
    // track.
    Blockage before{kObstacles.back().distance - Length(), kObstacles.back().freeSide};
    Blockage after{kObstacles.front().distance + Length(), kObstacles.front().freeSide};
    for (const std::span<const Blockage> list :
         {std::span<const Blockage>(kObstacles), std::span<const Blockage>(kWalls)}) {
        for (const Blockage& blockage : list) {
            if (blockage.distance <= distance && blockage.distance > before.distance) before = blockage;
            if (blockage.distance > distance && blockage.distance < after.distance) after = blockage;
        }
    }
    // Keeps its side for 15 units around a blockage and crosses in between. From one at 100 to one
    // at 160, it changes sides between 115 and 145 and is halfway at 130.
    return 8 * SmoothStep(before.freeSide, after.freeSide,
                          InverseLerp(before.distance + 15, after.distance - 15, distance));
}

Spline PaceLine(float waitingLateral) {
    std::vector<Vec3> knots;
    // Stops 12 units short of the lap, so the last knot does not crowd the first, to which the
    // path closes. On a lap of 400 the last is at 379, 16 units before the first.
    for (int i = 0; kWaitingPlace + 12.0f * static_cast<float>(i) < Length() - 12; ++i) {
        const float distance = kWaitingPlace + 12.0f * static_cast<float>(i);
        // Measured to the nearer end of the lap, so the kart leaves its waiting side and returns
        // to it alike: at 30 units it is halfway over, at 60 fully in the clear lane.
        const float fromTheLine = std::min(distance, Length() - distance);
        knots.push_back(
            At(distance, SmoothStep(waitingLateral, ClearLane(distance), fromTheLine / 60), kKartRadius).position);
    }
    return Spline(std::move(knots), true);
}

SplineAnimator& AddPaceKart(SceneObject& parent, std::string name, Color paint, float waitingLateral,
                            float lapSeconds) {
    auto& line = parent.CreateChild(name + "Line").Add<SplineContainer>();
    line.spline = PaceLine(waitingLateral);
    SceneObject& kart = AddModel(parent, std::move(name), RivalKartModel(paint), line.spline.PointAt(0));
    kart.tag = "PaceKart";
    // Only a trigger, so the racer can pass through a rival and is never stopped by one.
    kart.Add<SphereCollider>().isTrigger = true;
    kart.Add<race::PlayerProgress>();
    kart.Add<MakesWay>().model = kart.Get<MeshRenderer>();
    AddBlobShadow(kart, 1.8f, kUp * (0.12f - kKartRadius));
    auto& ride = kart.Add<SplineAnimator>();
    ride.container = line;
    ride.duration = lapSeconds;
    // Nothing here starts the ride; the kart waits at the first knot until Play is called.
    ride.loop = true;
    return ride;
}

}  // namespace

void AddRivals(const RaceSet& set, race::TrackCheckpoints& checkpoints) {
    auto& ranking = set.racerView.CreateChild("RaceManager").Add<race::RaceManager>();
    ranking.trackCheckpoints = checkpoints;
    // The racer is entered first and the rivals are added behind.
    ranking.players = {set.kart.moving.object().Get<race::PlayerProgress>()};
    ranking.numberRank = {Emoji("🥇"), Emoji("🥈"), Emoji("🥉")};
    ranking.rankPlaceHolder =
        AddRawImage(set.hud, "Place", {kTopLeft, {294, -66}, {116, 116}}, ranking.numberRank.back().texture);
    set.flow.raceManager = ranking;

    // They wait at the line until the racer comes up behind them, and are slow enough for a steady child to beat.
    auto& approach = AddZone(set.world, "RivalsSetOff", "RivalsSetOff", -26).Add<race::OnTriggerEnterEvent>();
    // The rivals have another tag, so only the racer's kart can set them off.
    approach.targetTag = "kart";
    for (SplineAnimator* pace : {&AddPaceKart(set.racerView, "BlueEgglet", palette::kOcean, -6.5f, 76),
                                 &AddPaceKart(set.racerView, "PinkEgglet", palette::kPink, 6.5f, 88)}) {
        ranking.players.emplace_back(pace->object().Get<race::PlayerProgress>());
        approach.OnTriggerEnter_Evnet.Add(*pace, &SplineAnimator::Play);
    }
}

}  // namespace tk::scenes
