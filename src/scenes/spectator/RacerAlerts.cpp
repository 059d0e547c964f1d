/*
 * Sets up all that warns the racer of obstacles. Each obstacle gets an approach zone and a body on
 * the road, tied together by one index, and the alert on the kart is wired to the flash, lamps,
 * pop-up, portal and falling numbers on the HUD. A curtain then overrules part of that HUD in its
 * late update, so those parts show only while the alert is active. The minimap takes its picture
 * and its waypoints from the same circuit functions. The portal must be built before the zones,
 * because they are given its thumbs-up icon.
 */
#include "scenes/spectator/RacerAlerts.h"

#include "platform/ui/Painter.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Flourishes.h"
#include "scenes/look/Portrait.h"
#include "scenes/race/TrackModels.h"
#include "scenes/race/TrackZones.h"
#include "scenes/spectator/ObstaclePlan.h"
#include "scenes/spectator/Table.h"
#include "spectator/alerts/MiniMapIcon.h"
#include "spectator/alerts/ObstacleZones.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace circuit;
using namespace spectator;

constexpr float kZoneLength = 98;
/// The minimap's line is always 30 units thick, so the map is laid out large and drawn small.
constexpr float kMapScale = 0.25f;
// 2.1 map units for a unit of land. Drawn at a quarter of that size, the 30 thick line comes out
// 7.5 thick.
constexpr Vec2 kMapSize = kLandSize * 2.1f;

/// The alert holds its last band until the obstacle is far behind. A child should see it only while it lies ahead.
class AlertCurtain : public Component {
public:
    Ref<Obsticles> alert;
    // Wrapper boxes, not the warnings themselves. The curtain sets them in each late update, so
    // anything switched on or off by other code belongs inside a wrapper.
    Objects ahead;
    Ref<SceneObject> passed;

private:
    void LateUpdate() override {
        SetAllActive(ahead, alert->Active);
        // The curtain only ever hides this icon and never shows it. The zones hold the same object
        // as their `CameraObj`.
        if (alert->Active || alert->CameraPreview->IsEnabled()) passed->SetActive(false);
    }
};

/// The whole road from `kZoneLength` before the obstacle up to it, in one box, however it bends.
SceneObject& AddApproach(SceneObject& parent, float distance) {
    const Vec3 from = At(distance - kZoneLength).position;
    SceneObject& zone = parent.CreateChild("ObstacleZone", from);
    // The direction is flattened first, so the box stands upright even where the road climbs. All
    // corners below are measured in this turned space, which keeps the box narrow on a diagonal
    // stretch.
    zone.transform.SetRotation(Quat::LookRotation(ProjectOnPlane(At(distance).position - from, kUp)));
    // Starts as a bare upright line, which gives the box its height even on a flat road. The road
    // edges then widen it.
    Bounds bounds{-kUp * 8, kUp * 24};
    // 98 is 14 steps of 7, so the last sample falls exactly on the start of the zone. A length
    // that is no multiple of 7 would leave out the road edges there.
    for (float back = 0; back <= kZoneLength; back += 7) {
        for (const float side : {-kHalfWidth, kHalfWidth})
            bounds.Include(zone.transform.ToLocal(At(distance - back, side).position));
    }
    auto& box = zone.Add<BoxCollider>();
    box.isTrigger = true;
    box.center = bounds.Center();
    box.size = bounds.Size();
    return zone;
}

/// Two lanes are closed; the third lies under a thundercloud that slows the kart. All of it goes when it is cleared.
SceneObject& AddTrackObstacle(SceneObject& parent, const ObstacleKind& kind, const Blockage& place, ObsTrigger& zone) {
    SceneObject& obstacle = parent.CreateChild(fmt::format("Track{}", kind.name));
    // Hangs a part on the obstacle, so that hiding or removing the obstacle takes it along. The
    // parts are first built under `parent`, because their places are given along the track and not
    // relative to the slanted obstacle.
    const auto keep = [&](SceneObject& part) -> SceneObject& {
        part.SetParent(&obstacle);
        return part;
    };
    // Half a lane away from the gap is the middle of the two closed lanes. With `freeSide` 1 the
    // centre lies at -0.5 lanes, the closed part reaches from -1.5 to 0.5, and the free lane is
    // centred on 1.
    obstacle.transform.SetPose(At(place.distance, -place.freeSide * kLaneWidth / 2));
    // Slanted towards the gap, so that a child who does not steer slides round it.
    obstacle.transform.Rotate({0, -28 * place.freeSide, 0});
    obstacle.tag = "wall";
    obstacle.SetLayer("wall");
    auto& box = obstacle.Add<BoxCollider>();
    // Slightly more than two lanes, about 0.08 of a lane over at either end, so no slit is left
    // beside the barrier.
    box.size = {2.15f * kLaneWidth, 8, 3};
    box.center = kUp * 4;

    keep(AddRoadSign(parent, "🚧", kOrange, place.distance));
    // Nothing is taken away piece by piece on the track, so the pieces are merged into one model.
    Model whole;
    for (const Model& piece : ObstaclePieces(kind.look)) whole.Add(piece);
    AddModel(obstacle, "Pieces", whole);

    const float freeLane = place.freeSide * kLaneWidth;
    // Two units narrower than the lane and moved one unit outwards: the outer edge still meets the
    // lane's edge, while a strip of 2 next to the obstacle stays clear of the slowing zone.
    keep(AddZone(parent, "SlowWayRound", "slow", place.distance, 8, freeLane + place.freeSide, kLaneWidth - 2));
    keep(AddModel(parent, "Cloud", ThunderCloudModel(), At(place.distance, freeLane).position,
                  {0, Heading(place.distance), 0}))
        .transform.SetLocalScale({0.62f, 0.8f, 0.62f});

    Model arrow;
    arrow.Extrusion(ArrowOutline(7, 5), 0.8f, kSun).Turned({0, 0, -90 * place.freeSide});
    SceneObject& detour = AddModel(obstacle, "Detour", arrow, {0, 11, -1});
    detour.Add<Animator>().AddState(
        AnimationClip("point", 0.7f).Loop().Move(detour.transform, {{}, kRight * 2.5f * place.freeSide, {}}));
    // Starts hidden; the zone receives the arrow as its `ObsVisualObject`.
    detour.SetActive(false);
    zone.ObsVisualObject = detour;
    return obstacle;
}

/// Clear in the middle, so that the road stays in view whatever colour it is given.
class GlowingFrame : public Image {
    void Paint(const Painter& painter, const Rect& box) const override {
        constexpr float kWidth = 56;
        // The first corner is repeated at the end, so `i + 1` needs no wrap for the fourth side.
        constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const auto corner = [&](int i, float inset) {
            const Vec2 margin{inset, inset};
            // Shrinks the box evenly from all sides. In a box 400 wide, an inset of 56 puts the
            // corners at 56 and 344. The outer edge is half opaque and the inner edge clear, and
            // the colour fades between them.
            return PaintVertex{box.Min() + margin + Scale(kCorners[i], box.Size() - margin * 2),
                               color.WithAlpha(inset > 0 ? 0 : 0.5f)};
        };
        for (int i = 0; i < 4; ++i) {
            painter.Polygon(std::array{corner(i, 0), corner(i + 1, 0), corner(i + 1, kWidth), corner(i, kWidth)});
        }
    }
};

/// Drops from the spawn point until it meets the marker.
SceneObject& MakeFallingNumber(Scene& scene) {
    SceneObject& warning = scene.Create("WarningOnScreen");
    RectTransform::Of(warning).SetSizeDelta({96, 96});
    warning.Add<Image>().plate = {.cornerRadius = 48, .border = 6, .lip = 5, .gloss = 0.3f};
    AddHeadline(warning, "", Stretched(), 64);
    warning.Add<FlatTrigger>();
    warning.Add<WarningOnScreen>();
    warning.Add<Animator>().AddState(AnimationClip("fall", 1.2f).Move(warning.transform, {{}, -kUp * 110}));
    return warning;
}

SceneObject& AddPortal(SceneObject& hud, Obsticles& alert, AlertCurtain& curtain) {
    SceneObject& portal = AddTile(hud, "AlertPortal", {kTopRight, {-330, -72}, {124, 116}}, kSky).object();
    alert.CameraPreview = AddRawImage(portal, "RoadAhead", Stretched(16, 16, 16, 8), Emoji("🛣").texture);
    curtain.passed = AddIcon(portal, "👍", Stretched(16)).object();
    curtain.passed->SetActive(false);
    // The panel sits in a wrapper of its own. The curtain switches the wrapper, so the panel's own
    // state, off at first, is left alone.
    SceneObject& panel =
        AddBox(*curtain.ahead.emplace_back(AddBox(portal, "Ahead")), "Distance", Stretched(12, 16, 12, 12));
    panel.SetActive(false);
    RawImage& film = AddRawImage(panel, "Film", Stretched());
    alert.WarningVideos = {VideoClip::Load("videos/warning")};
    alert.WarningVideoPlayer = film.object().Add<VideoPlayer>();
    // The clip is set before the film borrows the player's picture below, so the panel shows the
    // video without a camera.
    alert.WarningVideoPlayer->clip = alert.WarningVideos[0];
    alert.WarningVideoPlayer->loop = true;
    film.texture = alert.WarningVideoPlayer->picture;
    AddIcon(panel, "🚧", {kLeftEdge, {29, 0}, {52, 52}});
    alert.DistanceText = AddHeadline(panel, "", Stretched(54, 0, 2, 0), 56);
    return portal;
}

void AddWarnings(SceneObject& hud, Obsticles& alert, ObsticlesList& list, AlertCurtain& curtain) {
    alert.FlashWarningImages = AddBox(hud, "Flash").Add<GlowingFrame>();
    Image& popUp = AddTile(hud, "ObstacleAhead", {kTop, {0, -52}, {350, 72}}, kLime);
    AddHeadline(popUp.object(), "🚧 Look out! 🚧", Stretched(10), 36);
    popUp.object().Add<PopIn>();
    list.ObsticlePopUpPlayer = popUp.object();
    SceneObject& lamps = *curtain.ahead.emplace_back(AddBox(hud, "WarningLamps"));
    // Left lamp first, then right. The list of things to hide below reads entries 0 and 1, so both
    // must exist by then.
    for (const float side : {-1.0f, 1.0f}) {
        Image& lamp = AddTile(lamps, "WarningLamp", {kTop, {side * 208, -52}, {52, 52}}, kLime);
        lamp.plate.cornerRadius = 26;
        lamp.object().Add<Pulse>().amount = 0.14f;
        alert.WarningImages.emplace_back(lamp);
    }
    SetAllActive({alert.FlashWarningImages->object(), popUp.object(), alert.WarningImages[0]->object(),
                  alert.WarningImages[1]->object()},
                 false);

    // A function, not an object: it builds a fresh number in the given scene whenever it is
    // called.
    alert.WarningOnScreenTemplate = MakeFallingNumber;
    alert.WarningOnScreenSpawnPoint = AddBox(hud, "WarningSpawn", {kTop, {0, -130}, {}}).transform;
    SceneObject& marker = AddBox(hud, "WarningEnd", {kTop, {0, -296}, {}});
    marker.tag = "onscreenwarning";
    marker.Add<FlatTrigger>();
    alert.RobertWarnig =
        AddRobertPopUp(hud, "Follow the arrow!", {"look-out", "road-blocked"}, {kBottomRight, {-172, 250}, {320, 80}});
}

Sprite MapPicture(bool withMarks) {
    Model plan;
    // The road is laid in strips of 8 so that the tunnel can have its own colour. A strip is
    // coloured by its start alone, so a tunnel mouth can be off by up to 8.
    for (float from = 0; from < Length(); from += 8) {
        // Height decides what covers what in this view from above: the white base lies at 8, the
        // road at 16 and the marks at 24. The base reaches 3 beyond the road and the road stops 1
        // short, which leaves a white rim 4 wide.
        Sweep(plan, {from, from + 8}, {{-kHalfWidth - 3, 8}, {kHalfWidth + 3, 8}}, kSnow);
        Sweep(plan, {from, from + 8}, {{1 - kHalfWidth, 16}, {kHalfWidth - 1, 16}},
              kTunnel.Contains(from) ? kOcean : kSlate);
    }
    if (withMarks) {
        for (const Blockage& obstacle : kObstacles) plan.Disc(5, kOrange, 10).At(At(obstacle.distance, 0, 24).position);
        plan.Box({30, 1, 9}, kSun).Placed(At(0, 0, 24));
    }
    Model upright;
    upright.Add(plan).Turned({-90, 0, 0});
    // The frame is exactly the land around the origin, the same rectangle that `worldMin` and
    // `worldMax` mark for the minimap. Change one without the other and the icons drift off the
    // drawn road.
    return Portrait(upright, {-kLandSize.x / 2, -kLandSize.y / 2, kLandSize.x, kLandSize.y}, 232);
}

SceneObject& AddMapMarker(SceneObject& object, const char* icon, Color color) {
    RectTransform::Of(object).SetSizeDelta({150, 150});
    object.Add<Image>().plate = {.cornerRadius = 75, .border = 16, .borderColor = color};
    AddIcon(object, icon, Stretched(26));
    return object;
}

MiniMapIcon& AddMiniMap(const RaceSet& set) {
    SceneObject& frame =
        AddTile(set.hud, "MiniMap", {kBottomRight, {-140, 104}, kMapSize * kMapScale + Vec2{14, 16}}, kLime).object();
    // Laid out at full size and then scaled, so everything inside it uses the large units: a
    // marker of 150 shows as 37.5.
    SceneObject& area = AddBox(frame, "Map", {kMiddle, {0, 3}, kMapSize});
    area.transform.SetLocalScale(kOne * kMapScale);
    area.Add<Image>().sprite = MapPicture(false);

    auto& map = frame.Add<MiniMapIcon>();
    map.minimap = RectTransform::Of(area);
    map.trackPointerLine = AddBox(area, "Way", {kBottomLeft, {}, {}}).Add<UIPolyline>();
    map.icon = RectTransform::Of(AddMapMarker(AddBox(area, "You", {kBottomLeft, {}, {}}), "🦊", kOcean));
    map.obstacleIconTemplate = [](Scene& scene) -> SceneObject& {
        return AddMapMarker(scene.Create("Obstacle"), "🚧", kTomato);
    };
    map.player = set.kart.controller.transform();

    SceneObject& plan = set.racerView.CreateChild("MapPlan");
    map.worldMin = plan.CreateChild("Min", {-kLandSize.x / 2, 0, -kLandSize.y / 2}).transform;
    map.worldMax = plan.CreateChild("Max", {kLandSize.x / 2, 0, kLandSize.y / 2}).transform;
    map.graph = plan.Add<WaypointGraph>();
    constexpr int kNodes = 96;
    // Spreads the nodes evenly round the lap and links each to the next and the previous one. Node
    // 0 gets 1 and 95, node 95 gets 0 and 94. Adding `kNodes` before the remainder keeps the index
    // of node 0 from becoming negative. Waypoints and graph nodes must stay in the same order.
    for (int i = 0; i < kNodes; ++i) {
        map.trackWaypoints.emplace_back(plan.CreateChild("Waypoint", At(Length() * i / kNodes).position).transform);
        map.graph->nodes.push_back({map.trackWaypoints.back(), {(i + 1) % kNodes, (i + kNodes - 1) % kNodes}});
    }
    return map;
}

}  // namespace

RacerAlerts AddRacerAlerts(const RaceSet& set) {
    SceneObject& obstacles = set.world.CreateChild("Obstacles");
    auto& list = obstacles.Add<ObsticlesList>();
    auto& alert = set.kart.controller.object().Add<Obsticles>();
    auto& curtain = set.hud.Add<AlertCurtain>();
    curtain.alert = alert;
    AddWarnings(set.hud, alert, list, curtain);
    SceneObject& portal = AddPortal(set.hud, alert, curtain);
    // The minimap makes its icon only when the obstacle changes, so the first one must be a change too.
    alert.index = static_cast<int>(kObstacles.size()) - 1;

    // The index ties four things together: the place, the kind, the zone's `ObjectIndex` and the
    // position in `PotentialObsticles`. Appending in this order keeps them equal.
    for (int index = 0; index < std::ssize(kObstacles); ++index) {
        auto& zone = AddApproach(obstacles, kObstacles[index].distance).Add<ObsTrigger>();
        zone.ObjectIndex = index;
        zone.CameraObj = curtain.passed;
        list.PotentialObsticles.emplace_back(
            AddTrackObstacle(obstacles, kObstacleKinds[index], kObstacles[index], zone));
    }
    MiniMapIcon& map = AddMiniMap(set);
    // The minimap itself starts with the plain picture; the marked one is only handed over, for
    // the caller to put into the same image.
    return {map, *map.minimap->object().Get<Image>(), MapPicture(true), portal,
            alert.WarningOnScreenSpawnPoint->object()};
}

}  // namespace tk::scenes
