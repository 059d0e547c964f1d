/*
 * Drives the obstacle warning on a racer's phone and the path on the mini-map. Two of the alert
 * tests move the alert's transform to set distances from an obstacle, run frames and read back the
 * text and the number of warnings spawned. Where a spectator is needed, a Site joins the same
 * Party, and its RemoveObs call reaches the racer through the room. The map tests use a lone
 * Phone: one checks the route, its colour and the mapping of coordinates, the other the triangles
 * that UIPolyline paints.
 */
#include "platform/physics/Physics.h"
#include "platform/ui/Painter.h"
#include "spectator/Site.h"
#include "spectator/alerts/MiniMapIcon.h"
#include "spectator/alerts/ObstacleZones.h"
#include "spectator/alerts/UIPolyline.h"

namespace tk::test {
namespace {

using namespace spectator;
using testing::ElementsAre;

// The rows are one drive and share state, so their order matters and each count includes the
// warnings before it. The bands are 75 to 100 for "3", 50 up to 75 for "2" and below 50 for "1".
// Backing off from 40 to 60 enters band 2 again and spawns a fourth warning, while 100 to 75 stays
// in band 3 and spawns none.
TEST(RacerAlert, EachBandWarnsOnceOnEntryUntilTheObstacleIsCleared) {
    Party party;
    const Site sam(party);
    Phone& racer = party.Join();
    auto& list = racer.Add<ObsticlesList>();
    list.PotentialObsticles = {racer.scene.Create("Rocks")};
    const SceneObject& popUp = *(list.ObsticlePopUpPlayer = racer.scene.Create("PopUp"));
    auto& zone = racer.Add<ObsTrigger>();
    auto& alert = racer.Add<Obsticles>();
    alert.DistanceText = racer.scene.Create("Panel").CreateChild("Text").Add<Label>();
    alert.WarningOnScreenSpawnPoint = racer.scene.Create("Spawn").transform;
    int warnings = 0;
    alert.WarningOnScreenTemplate = [&](Scene& scene) -> SceneObject& { return ++warnings, scene.Create("Warning"); };
    const Image& sign = *alert.WarningImages.emplace_back(racer.Add<Image>());
    const Image& otherSign = *alert.WarningImages.emplace_back(racer.Add<Image>());
    alert.RobertWarnig = racer.scene.Create("RobotSays");
    alert.RobertWarnig->SetActive(false);

    const struct {
        float distance;
        const char* band;
        int warnings;
        Color sign;
    } approach[] = {{101, "", 0, kClear},        {100, "3", 1, {0, 1, 0, 1}}, {75, "3", 1, {0, 1, 0, 1}},
                    {74, "2", 2, {1, 0.92f, 0}}, {50, "2", 2, {1, 0.92f, 0}}, {40, "1", 3, {1, 0, 0, 1}},
                    {60, "2", 4, {1, 0.92f, 0}}, {101, "", 4, kClear}};
    for (const auto& place : approach) {
        SCOPED_TRACE(place.distance);
        alert.transform().SetPosition({place.distance, 0, 0});
        zone.SendIndex(0);
        party.RunFrames();
        EXPECT_EQ(alert.DistanceText->text, place.band);
        EXPECT_EQ(warnings, place.warnings);
        EXPECT_EQ(sign.object().IsActive(), *place.band != 0);
        EXPECT_EQ(otherSign.object().IsActive(), *place.band != 0);
        EXPECT_EQ(otherSign.color, sign.color);
        EXPECT_EQ(popUp.IsActive(), *place.band != 0) << "the pop-up goes as soon as all is clear";
        if (*place.band) {
            EXPECT_NEAR(sign.color.r, place.sign.r, 0.01f);
            EXPECT_NEAR(sign.color.g, place.sign.g, 0.01f);
        }
        // Leaves the hint robot unchecked in the last row, at 101 after four warnings. The first
        // row, also at 101, is checked because nothing has been warned of yet.
        if (place.distance <= 100 || !place.warnings) {
            EXPECT_EQ(alert.RobertWarnig->IsActive(), place.distance < 75)
                << "the hint robot warns from the second band";
        }
    }

    sam.Use().RemoveObs(true, 0);
    racer.MakeCurrent();
    // The zone goes on reporting obstacle 0 after it is cleared, so the alert has to stay dark
    // although its trigger still fires.
    for (int frame = 0; frame < 240; ++frame) {
        zone.SendIndex(0);
        party.RunFrames();
    }
    EXPECT_FALSE(sam.Shown());
    EXPECT_FALSE(alert.DistanceText->object().IsActive());
}

// Only spectators clear obstacles. A racer that calls itself one takes none off another racer's road.
TEST(RacerAlert, OnlyASpectatorTakesAnObstacleOffTheTrack) {
    Party party;
    const Site sam(party);
    Phone& racer = party.Join();
    SceneObject& rocks = racer.scene.Create("Rocks");
    racer.Add<ObsticlesList>().PotentialObsticles = {rocks};
    // This second racer is the current phone from here on, so the Room() calls below are its own:
    // it rewrites its type to 2 and announces the removal itself.
    party.Join({{"PlayerType", 1}});
    Room().SetLocalProperties({{"PlayerType", 2}});
    Room().Raise(race::ObstacleRemoved{true, 0});
    party.RunFrames(3);
    EXPECT_TRUE(rocks.IsActiveSelf());
    sam.Use().RemoveObs(true, 0);
    party.RunFrames(3);
    EXPECT_FALSE(rocks.IsActiveSelf());
}

// Here physics drives the zone instead of SendIndex. The box is 20 wide around x = 30 and so spans
// 20 to 40: the kart is inside at 35 and outside in the other rows. Once outside, the text stays
// at "1" even at 60, where a live reading would say "2", and it is gone at 110.
TEST(RacerAlert, LeavingTheZoneFreezesTheWarningUntilTheKartIsFarAway) {
    Party party;
    Phone& racer = party.Join();
    racer.Add<ObsticlesList>().PotentialObsticles = {racer.scene.Create("Rocks")};
    auto& zone = racer.Add<ObsTrigger>([&](ObsTrigger& z) {
        z.transform().SetPosition({30, 0, 0});
        auto& box = z.object().Add<BoxCollider>();
        box.isTrigger = true;
        box.size = {20, 4, 4};
        z.CameraObj = racer.scene.Create("Camera");
        z.CameraObj->SetActive(false);
    });
    auto& alert = racer.Add<Obsticles>([](Obsticles& kart) {
        kart.object().tag = "kart";
        kart.object().Add<RigidBody>().isKinematic = true;
        kart.object().Add<SphereCollider>();
    });
    alert.DistanceText = racer.scene.Create("Panel").CreateChild("Text").Add<Label>();
    alert.WarningOnScreenSpawnPoint = racer.scene.Create("Spawn").transform;
    int warnings = 0;
    alert.WarningOnScreenTemplate = [&](Scene& scene) -> SceneObject& { return ++warnings, scene.Create("Warning"); };

    const struct {
        float distance;
        bool inZone;
        const char* band;
        int warnings;
    } drive[] = {{35, true, "1", 1}, {60, false, "1", 1}, {45, false, "1", 1}, {110, false, "", 1}};
    for (const auto& place : drive) {
        SCOPED_TRACE(place.distance);
        alert.transform().SetPosition({place.distance, 0, 0});
        party.RunFrames(3);
        EXPECT_EQ(zone.InZoon, place.inZone);
        EXPECT_EQ(zone.CameraObj->IsActive(), !place.inZone);
        EXPECT_EQ(alert.DistanceText->text, place.band);
        EXPECT_EQ(warnings, place.warnings);
    }
}

TEST(MiniMap, TheLineTakesTheShortestWayAndIsColouredByItsLength) {
    Phone phone;
    const auto at = [&](float x, float z) -> Transform& { return phone.scene.Create("Point", {x, 0, z}).transform; };
    phone.Add<ObsticlesList>().PotentialObsticles = {at(0, 0).object(), at(60, 0).object()};
    auto& alert = phone.Add<Obsticles>();
    auto& map = phone.Add<MiniMapIcon>();
    map.minimap = RectTransform::Of(map.object());
    map.minimap->SetSizeDelta({200, 200});
    map.trackPointerLine = map.object().Add<UIPolyline>();
    map.worldMin = at(0, 0);
    map.worldMax = at(100, 100);
    map.player = at(0, 0);
    map.obstacleIconTemplate = [](Scene& scene) -> SceneObject& { return scene.Create("Mark"); };
    map.graph = phone.Add<WaypointGraph>();
    // Node 0 reaches node 4 through node 1 in two hops of 58.3, or through 2 and 3 in three hops
    // of 20. The way with more nodes is the shorter one, 60 against 116.6. Link 99 names no node
    // and must be passed over. Links run one way and node 4 has none, hence the empty path from 4
    // to 0 below.
    map.graph->nodes = {{at(0, 0), {1, 2, 99}}, {at(30, 50), {4}}, {at(20, 0), {3}}, {at(40, 0), {4}}, {at(60, 0), {}}};

    phone.RunFrames();
    map.flag = true;
    phone.RunFrames();
    EXPECT_FALSE(map.object().FindChild("Icon"));
    // Only obstacles 0 and 1 exist, yet the line is expected to end at (60, 0), where the second
    // stands. Node 4 is there too, so the final point appears twice.
    alert.index = 7;
    phone.RunFrames();
    EXPECT_THAT(map.trackPointerLine->points,
                ElementsAre(Vec2{}, IsNear(Vec2{40, 0}, 0.01f), IsNear(Vec2{80, 0}, 0.01f), IsNear(Vec2{120, 0}, 0.01f),
                            IsNear(Vec2{120, 0}, 0.01f)));
    // The way is 60 world units long, midway between the 40 that gives nearColor and the 80 that
    // gives farColor, so a blend is expected.
    EXPECT_NEAR(map.trackPointerLine->color.g, 0.46f, 0.01f);
    EXPECT_EQ(map.DistanceToColor(40), map.nearColor);
    EXPECT_EQ(map.DistanceToColor(80), map.farColor);
    EXPECT_THAT(map.DijkstraPath(4, 0), ElementsAre());
    // Positions beyond the world's corners are held at the map's edge: 500 gives 200, not 1000,
    // and -5 gives 0.
    EXPECT_EQ(map.WorldToMini({500, 0, -5}), (Vec2{200, 0}));
    map.icon = RectTransform::Of(map.object().CreateChild("Kart"));
    map.player->SetPosition({50, 0, 25});
    phone.RunFrames();
    EXPECT_THAT(map.icon->AnchoredPosition(), IsNear(Vec2{100, 50}, 0.01f)) << "the kart's icon follows the kart";

    // From point 4 to point 1 over the closing edge is 1 + 1 = 2 long, against about 15.4 through
    // points 3 and 2. The second call must therefore walk the loop backwards.
    const std::vector<Vec2> loop{{0, 0}, {1, 0}, {5, 0}, {5, 5}, {0, 1}};
    EXPECT_THAT(MiniMapIcon::ExtractLoopSegment(loop, 4, 1), ElementsAre(loop[4], loop[0], loop[1]));
    EXPECT_THAT(MiniMapIcon::ExtractLoopSegment(loop, 1, 4), ElementsAre(loop[1], loop[0], loop[4]));
}

// The way to the obstacle is a band of the line's thickness along its points, and nothing past its last point.
TEST(MiniMap, TheLineCoversItsWayAndNothingElse) {
    Phone phone;
    auto& line = phone.Add<UIPolyline>();
    const std::vector<Vec2> way{{0, 0}, {100, 0}, {100, 60}};
    line.SetPoints({way.begin(), way.end()});
    line.thickness = 10;
    Overlay overlay;
    line.Paint({overlay, Mat4{}}, {});
    const auto offTheWay = [&](Vec2 p) {
        float nearest = kUnlimited;
        for (std::size_t i = 0; i + 1 < way.size(); ++i) {
            const Vec2 along = way[i + 1] - way[i];
            // Held to 0..1 so that a point past an end is measured to that end. The division needs
            // segments of non-zero length.
            const float t = std::clamp(Dot(p - way[i], along) / Dot(along, along), 0.0f, 1.0f);
            nearest = std::min(nearest, Distance(p, way[i] + along * t));
        }
        return nearest;
    };
    const auto& drawn = overlay.Vertices();
    ASSERT_FALSE(drawn.empty());
    float reach = 0;
    for (std::size_t i = 0; i + 2 < drawn.size(); i += 3) {
        const Vec2 middle = (drawn[i].position + drawn[i + 1].position + drawn[i + 2].position) / 3;
        EXPECT_LT(offTheWay(middle), 5.0f) << middle.x << ' ' << middle.y;
        for (std::size_t k = i; k < i + 3; ++k) {
            // Corners may lie 2 beyond the half thickness of 5. A full square corner at the bend
            // would still fail: (105, -5) is 7.07 from (100, 0).
            EXPECT_LT(offTheWay(drawn[k].position), 5 + 2.0f) << drawn[k].position.x << ' ' << drawn[k].position.y;
            reach = std::max(reach, drawn[k].position.y);
        }
    }
    EXPECT_NEAR(reach, 60, 1) << "it ends at its last point";

    const auto covered = [&](Vec2 p) {
        const auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
        for (std::size_t i = 0; i + 2 < drawn.size(); i += 3) {
            const float s0 = side(drawn[i].position, drawn[i + 1].position, p),
                        s1 = side(drawn[i + 1].position, drawn[i + 2].position, p),
                        s2 = side(drawn[i + 2].position, drawn[i].position, p);
            // Either winding counts, and so does a point on an edge, so a sample on the seam
            // between two triangles is not taken for a hole.
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        const Vec2 along = way[i + 1] - way[i], across = Vec2{-along.y, along.x} / Length(along);
        for (const float t : {0.05f, 0.5f, 0.95f}) {
            for (const float off : {-4.0f, 0.0f, 4.0f}) {
                const Vec2 p = way[i] + along * t + across * off;
                EXPECT_TRUE(covered(p)) << "the band has a hole at " << p.x << ' ' << p.y;
            }
        }
    }
}

}  // namespace
}  // namespace tk::test
