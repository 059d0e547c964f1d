/*
 * Exercises what leads a spectator into the race: the steps of the guide, the gate that waits for
 * the spectators, the half-minute timer and the arrows on the ground. The gate and the timer put
 * several phones in one Party and depend on room properties, so frames are run after a change to
 * let it take effect. Room() speaks for the current phone, hence the MakeCurrent calls. The step
 * and arrow tests need only a lone Phone, and BuildStrip is checked on a bare Mesh.
 */
#include "platform/input/Input.h"
#include "race/lobby/NetworkManager.h"
#include "race/lobby/PlayerManager.h"
#include "race/protocol/RaceProperties.h"
#include "spectator/guide/GroundArrows.h"
#include "spectator/guide/StartTutorial.h"
#include "spectator/guide/Sync321ForAll.h"
#include "support/Party.h"

namespace tk::test {
namespace {

using namespace spectator;

// The first step holds two timed groups that run one after the other: Late goes on after 2 s, and
// only then does the 0 s wait of Old's group begin. Cut off at 1.9 s, the step has touched
// neither, and a leftover timer would show up in the second that follows.
TEST(Guide, AStepSwitchesItsGroupsInTurnUntilAnotherStepStarts) {
    Phone phone;
    SceneObject &late = phone.scene.Create("Late"), &old = phone.scene.Create("Old");
    auto& arrows = phone.Add<GroundArrowMesh>();
    auto& guide = phone.Add<StartTutorial>();
    guide.steps = {{"First", late, false, {{2, {late}}}, {{0, {old}}}}, {"Second"}, {"Last", old}};
    late.SetActive(false);

    guide.NextStep(0);
    phone.RunFor(1.9f);
    // This index and the 3 below lie past the last step, 2. The guide has to end up with Second
    // marked complete and the arrow on Old, the target of Last.
    guide.NextStep(5);
    guide.CurrentStepComplete(3);
    phone.RunFor(1);
    EXPECT_FALSE(late.IsActive());
    EXPECT_TRUE(old.IsActive());
    EXPECT_TRUE(guide.steps[1].Compelet);
    EXPECT_EQ(arrows.Target1.Get(), &old.transform);
    guide.CurrentStepComplete(0);
    EXPECT_EQ(arrows.Target1.Get(), &late.transform) << "a step done shows the way to its own target";

    // An index below the first step starts that step again, and this time nothing interrupts its 2
    // s.
    guide.NextStep(-1);
    phone.RunFor(2.1f);
    EXPECT_TRUE(late.IsActive());
    EXPECT_FALSE(old.IsActive());
}

TEST(Guide, TheGateOpensOnlyWhenEverySpectatorHasFinished) {
    Party party;
    int opened = 0;
    std::vector<const StartTutorial*> guides;
    const auto join = [&](Value type) {
        Phone& phone = party.Join({{race::PROP_PLAYER_TYPE, type}});
        auto& guide = phone.Add<StartTutorial>([](StartTutorial& g) {
            g.waitingLoopRoot = g.scene().Create("Waiting");
            g.ThreeTwoOneStart = g.scene().Create("321");
        });
        guide.OnGuide_EvnetComplete.Add([&] { ++opened; });
        guides.push_back(&guide);
        return [&party, &phone, &guide] {
            party.RunFrames();
            // Made current first, so that what finishing the guide tells the room comes from this
            // phone.
            phone.MakeCurrent();
            guide.GuideComplete();
            party.RunFrames(3);
        };
    };
    // With no spectators in the room yet, an empty count must not pass for all of them being
    // ready: this phone sets no flag, and opened is still 0 further down.
    join(0)();
    EXPECT_FALSE(race::HasFlag(Room().LocalPlayer(), race::PROP_SPEC_READY));
    // The type makes a spectator whether it arrives as a number or as text. Both join before
    // either finishes, so Sam alone cannot open the gate.
    const auto samFinishes = join(2), zoeFinishes = join(std::string("2"));
    const auto shows = [&](std::size_t guide) {
        return std::pair(guides[guide]->waitingLoopRoot->IsActive(), guides[guide]->ThreeTwoOneStart->IsActive());
    };
    samFinishes();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(shows(1), std::pair(true, false)) << "a spectator who has finished waits for the others";
    EXPECT_EQ(shows(2), std::pair(false, false));
    zoeFinishes();
    EXPECT_EQ(opened, 3);
    for (const std::size_t spectator : {1, 2}) EXPECT_EQ(shows(spectator), std::pair(false, true)) << spectator;
}

TEST(SpectatorTimer, ShowsTheHalfMinuteOnceEverySpectatorIsReadyAndThenTheStart) {
    Party party;
    const auto join = [&](race::PlayerType type) -> Phone& {
        Phone& phone = party.AddPhone();
        phone.Add<race::NetworkManager>();
        phone.Add<race::PlayerManager>();
        return party.Enter(phone, {{race::PROP_PLAYER_TYPE, type}});
    };
    join(race::PlayerType::Host);
    Phone& fan = join(race::PlayerType::Spectator);
    auto& timer = fan.Add<Sync321ForAll>([](Sync321ForAll& t) {
        t.timerText = t.scene().Create("Timer").Add<Label>();
        t.timerText->object().SetActive(false);
        t.CountDown = t.scene().Create("321");
        t.CountDown->SetActive(false);
    });
    party.RunFor(1);
    EXPECT_EQ(timer.timerText->text, "");
    EXPECT_FALSE(timer.timerText->object().IsActive());

    // The host never sets this flag and the timer still starts, because only spectators are waited
    // for.
    fan.MakeCurrent();
    Room().SetLocalProperties({{race::PROP_SPEC_READY, true}});
    party.RunFrames(3);
    EXPECT_EQ(timer.timerText->text, "30");
    EXPECT_TRUE(timer.timerText->object().IsActive());
    party.RunFor(10);
    EXPECT_EQ(timer.timerText->text, "20");
    EXPECT_FALSE(timer.CountDown->IsActive());
    // Makes 31 s in all, one more than the timer holds, so the text must stop at 0.
    party.RunFor(21);
    EXPECT_EQ(timer.timerText->text, "0");
    EXPECT_TRUE(timer.CountDown->IsActive());
}

TEST(GroundArrows, LeadFromTheGroundInSightToEachTargetThatIsThere) {
    Phone phone;
    SceneObject& ground = phone.scene.Create("Table", {0, -0.5f, 0});
    ground.Add<BoxCollider>().size = {40, 1, 40};
    SceneObject& target = phone.scene.Create("Egg", {3, 0, 10});
    auto& arrows = phone.Add<GroundArrowMesh>([](GroundArrowMesh& a) {
        a.cam = a.scene().Create("Phone", {0, 2, -5}).Add<Camera>();
    });
    const auto shown = [&](const char* strip) {
        const auto& drawn = *arrows.object().FindChild(strip)->Get<MeshRenderer>();
        return drawn.IsEnabled() && !drawn.mesh->vertices.empty();
    };
    // The rows reuse one component, so a strip shown in one row also has to vanish again: row 0
    // shows the first strip, row 1 only the second. In the last two rows nothing shows, once
    // because the target is switched off and once because the ground has another tag.
    const struct {
        const char* groundTag;
        bool first, second, targetThere, firstShown, secondShown;
    } cases[] = {{"ground1", true, false, true, true, false},
                 {"ground1", false, true, true, false, true},
                 {"ground1", true, true, false, false, false},
                 {"wall", true, true, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        ground.tag = c.groundTag;
        target.SetActive(c.targetThere);
        arrows.Target1 = c.first ? &target.transform : nullptr;
        arrows.Target2 = c.second ? &target.transform : nullptr;
        phone.RunFrames();
        EXPECT_EQ(shown("ArrowStrip_Target1"), c.firstShown);
        EXPECT_EQ(shown("ArrowStrip_Target2"), c.secondShown);
    }
}

TEST(GroundArrows, TheTextureRepeatsByItsShapeAndAtLeastOnce) {
    // The strip lies flat, as wide as asked, and its arrows point from its start to its end, as many as its shape
    // holds but never fewer than one.
    const struct {
        Vec3 from, to;
        // The repeats are length / (width * aspect), but at least 1. With a width of 0.6 that is 3
        // / 0.6 = 5, then 0.3 / 0.6 = 0.5 raised to 1, then 3 / 1.2 = 2.5, and 5 / 0.6 = 25 / 3
        // for the slanted row.
        float aspect, repeats;
    } cases[] = {{{}, {0, 0, 3}, 1, 5},
                 {{}, {0, 0, 0.3f}, 1, 1},
                 {{}, {0, 0, 3}, 2, 2.5f},
                 {{1, 0, 2}, {-2, 0, 6}, 1, 25.0f / 3}};
    Mesh strip;
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        BuildStrip(strip, c.from, c.to, 0.6f, c.aspect);
        ASSERT_FALSE(strip.vertices.empty());
        const float length = Distance(c.from, c.to);
        const Vec3 along = (c.to - c.from) / length;
        // What is left of the corner's offset without the part along the strip: it points to the
        // corner's side and is half the width long.
        const auto outOf = [&](const Vertex& corner) {
            return corner.position - c.from - along * Dot(corner.position - c.from, along);
        };
        for (const Vertex& corner : strip.vertices) {
            const float travelled = Dot(corner.position - c.from, along);
            EXPECT_NEAR(corner.position.y, 0, 1e-5f);
            EXPECT_NEAR(Length(outOf(corner)), 0.3f, 1e-5f);
            EXPECT_TRUE(std::abs(travelled) < 1e-4f || std::abs(travelled - length) < 1e-4f) << travelled;
            EXPECT_NEAR(corner.uv.x, c.repeats * travelled / length, 1e-4f);
            // Each edge of the texture runs along one side of the strip, so both ends span its whole width.
            for (const Vertex& other : strip.vertices) {
                if (&other == &corner) continue;
                EXPECT_EQ(Dot(outOf(corner), outOf(other)) > 0, corner.uv.y == other.uv.y)
                    << corner.uv.x << ' ' << corner.uv.y << " and " << other.uv.x << ' ' << other.uv.y;
            }
        }
    }
    // At 0.0005 the strip is too short to be drawn. The triangles of the last row must be gone
    // from the reused mesh as well.
    BuildStrip(strip, {}, kForward * 0.0005f, 0.6f, 1);
    EXPECT_TRUE(strip.indices.empty());
}

TEST(GroundArrows, TheSingleTargetArrowFacesTheCamerasLevelForward) {
    Phone phone;
    SceneObject& ground = phone.scene.Create("Ground", -kUp * 0.5f);
    ground.tag = "ground1";
    ground.Add<BoxCollider>().size = {40, 1, 40};
    auto& camera = phone.scene.Create("Eye", {0, 8, -8}).Add<Camera>();
    auto& arrow = phone.Add<GroundToTargetArrow>([&](GroundToTargetArrow& arrow) {
        arrow.object().Add<LineRenderer>().startWidth = 1;
        arrow.cam = camera;
        arrow.Target = phone.scene.Create("Target", {6, 0, 0}).transform;
    });
    // The test never sets this; the arrow has to find the LineRenderer that the setup put on its
    // object.
    LineRenderer& line = *arrow.line;

    for (const float yaw : {0.0f, -30.0f, 50.0f}) {
        camera.transform().SetRotation(Quat::Euler(45, yaw, 0));
        // The pointer goes over the world's origin as this camera sees it. The origin moves on the
        // screen with the yaw, so a fixed position would aim at other ground each time.
        const Vec3 aim = camera.WorldToScreen({});
        Input::Current().ReportMouseMove({aim.x, aim.y}, {});
        phone.RunFrames();

        View view;
        view.eye.position = camera.transform().Position();
        const MeshPtr ribbon = line.MeshFor(view);
        ASSERT_TRUE(line.IsEnabled() && ribbon);
        // It stands across the camera's level forward, as wide as its line at each end, and is lit from that side.
        const Vec3 level = Quat::Euler(0, yaw, 0) * kForward;
        const Vec3 start = line.points[0], along = Normalized(line.points[1] - start);
        for (const Vertex& corner : ribbon->vertices) {
            const float travelled = Dot(corner.position - start, along);
            const Vec3 out = corner.position - start - along * travelled;
            EXPECT_NEAR(Length(out), (travelled < 1e-3f ? line.startWidth : line.endWidth) / 2, 1e-3f) << yaw;
            EXPECT_NEAR(Dot(out, level), 0, 1e-3f) << yaw;
            EXPECT_THAT(corner.normal, IsNear(level, 1e-4f)) << yaw;
        }
    }
}

}  // namespace
}  // namespace tk::test
