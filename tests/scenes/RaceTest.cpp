/*
 * Plays races on one or several simulated devices, from lobby to finish, and checks the start,
 * steering, collisions, camera, spectators and screens. With several devices, EnterRoom brings
 * each into a room and OpenRace starts the race for those named; StartSoloRace does for a single
 * racer. Select, or "on" in a script, decides which device Kart(), Camera::Main() and
 * GameManager::instance then speak of, so it has to come before they are read. Many tests use
 * PlaceKart to skip to one stretch, then judge the outcome by distance along the circuit, lateral
 * offset from its middle, or lines in the log.
 */
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/Joysticks.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Stage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interface.h"
#include "playtest/Driver.h"
#include "playtest/Races.h"
#include "race/track/Ranking.h"
#include "race/wheel/SteeringDisplays.h"
#include "scenes/lobby/Roster.h"
#include "scenes/look/Palette.h"
#include "scenes/race/Circuit.h"
#include "scenes/race/TrackModels.h"
#include "spectator/alerts/MiniMapIcon.h"
#include "spectator/alerts/Obsticles.h"
#include "spectator/view/SpectatorKartTracker.h"
#include "support/Look.h"
#include "support/Phone.h"
#include "support/Screen.h"

namespace tk::playtest {
namespace {

namespace circuit = scenes::circuit;

// GoogleTest builds a new fixture for each test, so every test starts with its own Playtest and an
// empty log.
class Race : public testing::Test {
protected:
    // Counts in the log of the device selected at the time of the call. In a test with several
    // devices the same call can give different answers before and after Select.
    int CountLogged(std::string_view text) const { return test::LogRecord{test.Selected().log}.CountLogged(text); }
    bool HasFinished() const { return race::GameManager::instance->confettiCelebration->IsActive(); }
    // The place is that of the kart's sphere, not of the object that carries the kart's own
    // transform.
    static Vec3 KartPosition() { return Kart().sphere->transform().Position(); }

    Playtest test{{}};
};

TEST_F(Race, NoKartLeavesTheGridBeforeTheGoThatAllShare) {
    EnterRoom(test, "host", "Host");
    EnterRoom(test, "guest", "Player", "50 20 10");
    OpenRace(test, {"host", "guest"});
    std::map<std::string, Vec3> grid;
    std::map<std::string, int> goFrame;
    // Both devices are looked at in the same frame before the next step, so their frame numbers
    // can be compared directly.
    for (int frame = 0; goFrame.size() < 2; ++frame, test.Step()) {
        ASSERT_LT(frame, 60 * 35);
        for (const char* name : {"host", "guest"}) {
            test.Select(name);
            // emplace keeps the first value, so grid holds where the kart stood in the first
            // frame, whatever happens later.
            grid.emplace(name, KartPosition());
            // The second "game started" in a device's log marks its GO. Again the first frame is
            // the one that is kept.
            if (CountLogged("game started") == 2) goFrame.emplace(name, frame);
            // Until its own GO the kart may not move by 0.1; from that frame on it is free to
            // drive off.
            if (!goFrame.contains(name)) {
                ASSERT_LT(Distance(KartPosition(), grid[name]), 0.1f) << name << " in frame " << frame;
            }
        }
    }
    EXPECT_LE(std::abs(goFrame["host"] - goFrame["guest"]), 1);
    // The two karts must also have places of their own, not one on top of the other.
    EXPECT_GT(Distance(grid["host"], grid["guest"]), 3);
}

TEST_F(Race, TheRoadIsInSightFromTheFirstFrameOfTheRace) {
    EnterRoom(test, "racer", "Host");
    OpenRace(test, {"racer"});
    // A row low on the screen: road, verges and kart where the world is drawn, one colour where only sky is.
    const auto colours = [this] {
        const Texture shot = test.Screenshot();
        std::set<std::uint32_t> seen;
        // Takes every fourth pixel from the left three quarters of the row, which is enough to
        // tell a drawn world from plain sky.
        for (int x = 0; x < shot.Width() * 3 / 4; x += 4) {
            const Color32 p = shot.GetPixel(x, shot.Height() / 4);
            // Packs a colour into one number so that the set can hold it: red 255, green 128 and
            // blue 0 become 0xFF8000. Alpha is left out, so it cannot make two equal colours
            // differ.
            seen.insert(p.r << 16 | p.g << 8 | p.b);
        }
        return seen.size();
    };
    ASSERT_TRUE(test.RunUntil([this] { return CountLogged("game started") == 2; }, 40));
    // Looks before each step, so the very frame of GO is the first one checked.
    for (int frame = 0; frame < 3; ++frame, test.Step()) EXPECT_GT(colours(), 8) << "frame " << frame << " of GO";
}

TEST_F(Race, TheMascotFloatsDownIntoItsSeatBeforeTheGo) {
    EnterRoom(test, "racer", "Host");
    OpenRace(test, {"racer"});
    const SceneObject& landing = *race::GameManager::instance->tobbleLanding;
    ASSERT_TRUE(test.RunUntil([&] { return landing.IsActive(); }, 40));
    const SceneObject& body = **std::ranges::find(landing.Children(), "Body", &SceneObject::name);
    float highest = 0;
    ASSERT_TRUE(test.RunUntil(
        [&] {
            // The height is local to the landing, so the slope of the grid does not count. It is
            // gathered on each check, because only the highest point shows that the mascot came
            // from above.
            highest = std::max(highest, body.transform.LocalPosition().y);
            return Kart().canMove;
        },
        20));
    // The start must be high and the end at zero: a mascot that simply appeared in its seat would
    // pass the second check but not this one.
    EXPECT_GT(highest, 2);
    EXPECT_NEAR(body.transform.LocalPosition().y, 0, 0.05f);
    // With the mascot in its seat the engine runs: both pipes smoke.
    std::vector<bool> smoking;
    // Inactive pipes are included, so one that does not smoke shows up as false and is not merely
    // missing from the list.
    for (const ParticleSystem* jet : Kart().object().GetAllInChildren<ParticleSystem>(Inactive::Include))
        if (jet->object().name == "Exhaust") smoking.push_back(jet->object().IsActive());
    EXPECT_THAT(smoking, testing::ElementsAre(true, true));
}

// The opening ride's last shot brings the child down from above the land to her kart on the grid: it sinks all the
// way, and ends no higher over the kart than the racer's own view that opens next, so nothing jumps up at the seam.
TEST_F(Race, TheOpeningRideComesDownToTheKartBeforeTheRacersViewOpens) {
    EnterRoom(test, "racer", "Host");
    OpenRace(test, {"racer"});
    // Both are looked up with inactive objects included, since the last camera need not be on yet
    // when the race opens.
    const SceneObject& rig = *Ref(test.device().scene.FindByName("OpeningRide", Inactive::Include));
    const SceneObject& last = *Ref(test.device().scene.FindByName("HomeCamera", Inactive::Include));
    std::vector<float> heights;
    ASSERT_TRUE(test.RunUntil(
        [&] {
            // Measured from the kart, and only while the last shot is on, so the earlier shots do
            // not enter the comparison.
            if (last.IsActive()) heights.push_back(last.transform.Position().y - KartPosition().y);
            return !rig.IsActive();
        },
        40));
    // Enough frames for a real descent; with an empty list the loop below would pass without
    // checking anything, and back() would have nothing to return.
    ASSERT_GT(heights.size(), 60U);
    // Starts at 1, as each height is compared with the one before. The 0.01 leaves room for
    // rounding, not for a visible rise.
    for (std::size_t i = 1; i < heights.size(); ++i) ASSERT_LE(heights[i], heights[i - 1] + 0.01f) << "frame " << i;
    // Read after the ride has gone, so this is the view that takes over from it.
    const Camera* racers = Camera::Main();
    ASSERT_TRUE(racers);
    EXPECT_LT(heights.back(), racers->transform().Position().y - KartPosition().y + 1)
        << "the ride ends above " << racers->object().name;
}

TEST_F(Race, AWarningNumberFallsUntilItMeetsTheLampLineAndGoesThere) {
    EnterRoom(test, "racer", "Host");
    OpenRace(test, {"racer"});
    ASSERT_TRUE(test.RunUntil([this] { return CountLogged("game started") == 2; }, 40));
    auto* alert = test.device().scene.Find<spectator::Obsticles>();
    ASSERT_TRUE(alert);
    // Called directly on the racer's device, so no spectator has to join and send the warning.
    alert->InstanciateWarning(3, spectator::kFarWarning);
    const Ref<SceneObject> number = test.device().scene.FindByName("WarningOnScreen");
    ASSERT_TRUE(number);
    const float top = number->transform.Position().y;
    float lowest = top;
    ASSERT_TRUE(test.RunUntil(
        [&] {
            // The number may be hidden or destroyed, and either ends the wait. The check for null
            // comes first, as the other would use an object that is gone.
            if (!number || !number->IsActiveSelf()) return true;
            lowest = std::min(lowest, number->transform.Position().y);
            return false;
        },
        2));
    // Tells the two endings apart: the object still exists, so the line hid it before it could
    // remove itself.
    ASSERT_TRUE(number) << "it is hidden by the line it falls onto, not at its own end";
    EXPECT_LT(lowest, top - 100) << "most of the way down";
}

TEST_F(Race, ARacerWaitsForSpectatorsButNotForOnesWhoHaveLeft) {
    EnterRoom(test, "host", "Host");
    EnterRoom(test, "fan", "Spectator");
    OpenRace(test, {"host", "fan"});
    // A minute is far longer than a normal start takes, yet the kart still waits, because the fan
    // is in the room and has not sat down at the table.
    test.RunFor(60);
    EXPECT_TRUE(race::GameManager::instance->WaitLoopIntro->IsActive());
    EXPECT_FALSE(Kart().canMove);
    // Home takes the fan out of the race, then the script goes back to the host, whose state is
    // read below.
    test.Run("on fan\npress Home\non host");
    AwaitGo(test, 10);
    EXPECT_FALSE(race::GameManager::instance->WaitLoopIntro->IsActive());
    // The minute of waiting must not have drained the bar.
    EXPECT_GT(KartBody().fuelBar->FillAmount(), 0.99f) << "the wait has cost fuel";
}

TEST_F(Race, ASpectatorWhoJoinsARaceUnderWayDoesNotCountTheRacerDownAgain) {
    StartSoloRace(test);
    // Counted after the start and compared later, so what matters is that no further start is
    // logged.
    const int starts = CountLogged("game started");
    EnterRoom(test, "fan", "Spectator");
    SitAtTable(test);
    test.Select("racer");
    test.Run("drive on");
    // The spectator's wait is over after 30 s; a second countdown would show the start screen again.
    EXPECT_FALSE(test.RunUntil([] { return race::GameManager::instance->cStart->IsActive(); }, 40));
    EXPECT_EQ(CountLogged("game started"), starts);
    EXPECT_TRUE(Kart().canMove);
}

TEST_F(Race, AKeyHeldWhileTheTiltIsCalibratedDoesNotPullTheKartAside) {
    EnterRoom(test, "racer", "Host");
    OpenRace(test, {"racer"});
    // Pressed before the start screen comes up and let go after 2.5 seconds of it, so that the key
    // is down while the tilt is calibrated.
    test.Run("key Left down");
    ASSERT_TRUE(test.RunUntil([] { return race::GameManager::instance->cStart->IsActive(); }, 35));
    test.Run("wait 2.5\nkey Left up");
    AwaitGo(test);
    test.RunFor(0.5);
    // If the held key had been taken for the level position, letting it go would now read as
    // steering the other way.
    EXPECT_EQ(Kart().SteeringInput(), 0);
    // The other half of the rule: ignoring the key during calibration must not leave the steering
    // dead.
    test.Run("key Right down\nwait 0.3");
    EXPECT_GT(Kart().SteeringInput(), 0.5f);
}

TEST(RaceSteering, TheHudAndTheKartShowTheSideItSteersTo) {
    for (const auto& [key, side] : {std::pair("Left", -1), std::pair("Right", 1)}) {
        Playtest test({});
        StartSoloRace(test);
        test.Run(fmt::format("key {} down\nwait 0.3", key));
        // How many arrows are lit on the steering plate, and whether the kart's own arrow shows, on either side.
        std::map<int, int> litOnThePlate;
        const SceneObject& plate = *test.device().scene.FindByName("Steering");
        for (const Image* icon : plate.GetAllInChildren<Image>()) {
            // The offset from the anchor gives the side. An icon within 1 of the middle belongs to
            // neither side and is left out.
            const float x = RectTransform::Of(icon->object()).AnchoredPosition().x;
            if (icon->object().name == "Icon" && std::abs(x) > 1) litOnThePlate[x > 0 ? 1 : -1] += icon->IsRunning();
        }
        EXPECT_GT(litOnThePlate[side], 0) << key;
        // Reading a side that has no entry yet adds a zero, so a plate without icons on that side
        // passes here, while the check above still asks for a lit one.
        EXPECT_EQ(litOnThePlate[-side], 0) << key;
        std::map<int, bool> shownOnTheKart;
        for (const auto& arrow : Kart().scene().Objects()) {
            if (arrow->name == "IndicatorArrow")
                shownOnTheKart[arrow->transform.LocalPosition().x > 0 ? 1 : -1] = arrow->IsActive();
        }
        // Compares the whole map, so both arrows must have been found: one shown on the steered
        // side and one hidden on the other.
        EXPECT_EQ(shownOnTheKart, (std::map<int, bool>{{side, true}, {-side, false}})) << key;
    }
}

// A racer's own road shows no other kart: one would drive through the obstacles still standing there.
TEST_F(Race, OnlySpectatorsSeeTheRacersAlsoOneWhoTypedNoName) {
    // Goes through the lobby by hand and not through EnterRoom, so that the name can be left out.
    // The room must be Treehouse, as that is where EnterRoom takes the other two.
    test.Run("device host Lobby\npress Next\ntype Room Treehouse\npress Done\nuntil log \"Joined Room\" 5");
    EnterRoom(test, "guest", "Player");
    EnterRoom(test, "fan", "Spectator");
    OpenRace(test, {"host", "guest", "fan"});
    test.Select("fan");
    SitAtTable(test);
    test.Select("guest");
    // The guest is selected while the wait for GO runs, since the log and kart that are looked at
    // belong to the selected device.
    AwaitGo(test, 45);
    test.RunFor(1);
    const auto* view = test.Select("fan").device->scene.Find<spectator::SpectatorKartTracker>();
    ASSERT_NE(view, nullptr);
    // Both racers must be there, also the host who gave no name.
    EXPECT_EQ(view->trackedKarts.size(), 2u);
    for (const char* racer : {"host", "guest"}) {
        // Inactive objects are included, so a rival that is merely hidden on a racer's device
        // fails too.
        EXPECT_EQ(test.Select(racer).device->scene.FindByName("RemoteKart", Inactive::Include), nullptr) << racer;
    }
    // Each racer's name labels its kart: from the seat at the table it is read at full size, which is some way under
    // the 24 pixels that a phone held closer shrinks it to.
    test.Select("fan");
    const Camera& camera = *Camera::Main();
    int names = 0;
    for (const auto& kart : test.device().scene.Objects()) {
        if (kart->name != "RemoteKart") continue;
        const auto corners = RectTransform::Of(kart->GetInChildren<Label>()->object()).WorldCorners();
        // Both corners are projected first, so this is the size of one side of the label as drawn
        // on the screen, whatever its size in the world.
        const float pixels = Distance(camera.WorldToScreen(corners[0]), camera.WorldToScreen(corners[1]));
        EXPECT_GT(pixels, 15);
        EXPECT_LT(pixels, 24);
        ++names;
    }
    // Without this, a table with no labelled karts would pass the two limits above unchecked.
    EXPECT_EQ(names, 2);
}

TEST_F(Race, TheRosterShowsEveryMemberWithTheIconOfTheirRole) {
    EnterRoom(test, "host", "Host");
    EnterRoom(test, "guest", "Player");
    EnterRoom(test, "fan", "Spectator");
    test.Select("host");
    test.RunFor(1);
    std::map<std::string, std::string> shown;
    for (const SceneObject* badge : test.device().scene.Find<scenes::Roster>()->object().Children()) {
        // Badges that are not in use are inactive and must not count as members.
        if (!badge->IsActive()) continue;
        const std::string name = badge->GetInChildren<Label>()->text;
        for (const SceneObject* part : badge->Children()) {
            for (const char* icon : {"👑", "🏎", "🤖"}) {
                if (part->Get<Image>() && part->Get<Image>()->sprite == Emoji(icon)) shown[name] = icon;
            }
        }
    }
    // A map is sorted by its keys, and capitals come before small letters, so Player1 stands ahead
    // of fan and host.
    EXPECT_THAT(shown, testing::ElementsAre(testing::Pair("Player1", "🏎"), testing::Pair("fan", "🤖"),
                                            testing::Pair("host", "👑")));

    // However many join, their badges fill the roster's whole area, which must leave Start and its hint free.
    const auto heights = [](SceneObject& object) {
        // Corners 0 and 2 lie diagonally opposite, so their heights are the foot and the top of
        // the rectangle.
        const auto corners = RectTransform::Of(object).WorldCorners();
        return std::pair(corners[0].y, corners[2].y);
    };
    scenes::Roster& roster = *test.device().scene.Find<scenes::Roster>();
    const float foot = heights(roster.object()).first;
    // Heights grow upwards, so the roster's foot must be at or above the top of the button and of
    // the hint.
    EXPECT_GE(foot, heights(roster.startButton->object()).second);
    EXPECT_GE(foot, heights(roster.startHint->object()).second);
    EXPECT_THAT(test::FaultsInLook(test.device().scene), testing::IsEmpty());
}

TEST_F(Race, TheChosenRolesGlowBeatsWithoutLosingItsShape) {
    test.Run("device host Lobby\nwait 0.2");
    const RectTransform& glow = RectTransform::Of(*test.device().scene.FindByName("Chosen"));
    // Starts too large and too small on purpose, so the first frame replaces both.
    Vec2 smallest{2, 2}, largest{};
    for (int frame = 0; frame < 60; ++frame, test.Step()) {
        smallest = {std::min(smallest.x, glow.drawnScale.x), std::min(smallest.y, glow.drawnScale.y)};
        largest = {std::max(largest.x, glow.drawnScale.x), std::max(largest.y, glow.drawnScale.y)};
    }
    for (const float side : {smallest.x, smallest.y, largest.x, largest.y}) EXPECT_NEAR(side, 1, 0.05f);
    // The check above allows a scale of 0.95 to 1.05, which a glow that stands still would meet as
    // well; this one asks for movement.
    EXPECT_GT(largest.x - smallest.x, 0.01f) << "it does not beat";
}

TEST_F(Race, TheLevelOfARoomHostedEarlierIsForgotten) {
    EnterRoom(test, "host", "Host");
    // The guest first hosts a room of its own at Medium, leaves it, then joins the host's room as
    // a player, all on one device, so its stored settings carry over.
    test.Run(R"(device guest Lobby
                press Next
                type Room Shed
                choose Level Medium
                press Done
                until log "Joined Room as Host" 5
                press Home
                press Race
                choose Role Player
                press Next
                type Room Treehouse
                press Done
                until log "Joined Room as Player" 5)");
    // Medium is level 1, so a setting left over from the first room would read 1 here.
    EXPECT_EQ(Prefs().GetInt("level"), 0);
}

TEST(RaceLevels, EasyAndMediumAskTheLapsQuestionsAndNoOtherLevelDoes) {
    for (const auto& [level, asked] : {std::pair{0, true}, {1, true}, {2, false}}) {
        Playtest test({});
        // The level is set in the callback of StartSoloRace, because the questions are switched on
        // or off as the race comes up.
        StartSoloRace(test, [level] { Prefs().SetInt("level", level); });
        // Must include inactive objects: at level 2 the questions are switched off and would
        // otherwise not be found.
        const SceneObject* questions = test.device().scene.FindByName("LevelQuestions", Inactive::Include);
        ASSERT_NE(questions, nullptr);
        EXPECT_EQ(questions->IsActiveSelf(), asked) << "level " << level;
    }
}

TEST(RaceTrack, TheTunnelRoofsTheRoadFromItsMouthToItsExitAndNoFurther) {
    const MeshPtr sea = scenes::SeaModel().ToMesh();
    // Whether the water passes over the middle of the road at this distance along it.
    const auto roofed = [&](float distance) {
        const Vec3 road = circuit::At(distance).position;
        // Looks for a vertex of the sea within 8 of the road's middle, seen from above, and more
        // than 10 over it. Water beside or below the road does not count as a roof.
        return std::ranges::any_of(sea->vertices, [&](const Vertex& v) {
            return Distance(Vec2{v.position.x, v.position.z}, Vec2{road.x, road.z}) < 8 && v.position.y > road.y + 10;
        });
    };
    // Leaves out the last 10 at either end, where the mouth and the exit are.
    for (float distance = circuit::kTunnel.from + 10; distance < circuit::kTunnel.to - 10; distance += 5)
        EXPECT_TRUE(roofed(distance)) << distance;
    // The sign chooses the end: -1 goes back from the mouth, 1 goes on from the exit. Both are
    // checked from 30 to 145 beyond the tunnel.
    for (const float outside : {-1, 1})
        for (float past = 30; past < 150; past += 5) {
            const float distance = outside < 0 ? circuit::kTunnel.from - past : circuit::kTunnel.to + past;
            EXPECT_FALSE(roofed(distance)) << distance;
        }
}

TEST(WheelSetup, TheArrowsLightUpOnTheSideThatIsSteeredTo) {
    Playtest test({});
    test.Run("device Parent WheelSetup\nwait 0.2");
    const auto& arrows = *test.device().scene.Find<race::SteerArrows>();
    const auto lit = [](const std::vector<Ref<Image>>& row) {
        // Empty references in a row count as unlit and are never dereferenced.
        return std::ranges::count_if(row, [](const Ref<Image>& arrow) { return arrow && arrow->IsEnabled(); });
    };
    // Where the top of the toy wheel is on the screen, from its middle.
    const Transform& wheel = test.device().scene.FindByName("Wheel")->transform;
    // Projects the wheel's middle and a point above it along its own up direction. The difference
    // is positive when the top leans right on the screen and negative when it leans left.
    const auto topLeans = [&] {
        return Camera::Main()->WorldToScreen(wheel.Position() + wheel.Up()).x -
               Camera::Main()->WorldToScreen(wheel.Position()).x;
    };
    // Which way an arrow on the dashboard points on the screen: its tip is the one end that comes to a point.
    const auto pointsTo = [](const SceneObject& arrow) {
        // The points are judged after projection, so a mirrored or turned arrow is seen as the
        // child sees it and not as it was modelled.
        std::vector<Vec2> drawn;
        for (const Vertex& vertex : arrow.Get<MeshRenderer>()->mesh->vertices) {
            const Vec3 p = Camera::Main()->WorldToScreen(arrow.transform.ToWorld(vertex.position));
            drawn.push_back({p.x, p.y});
        }
        const auto [leftmost, rightmost] = std::ranges::minmax(drawn, {}, &Vec2::x);
        const auto heightAt = [&](float x) {
            // Starts with low at the largest float and high at its negative, so the first point
            // near x replaces both.
            float low = std::numeric_limits<float>::max(), high = -low;
            for (const Vec2 p : drawn) {
                // Takes the points within a tenth of the arrow's width: on an arrow 100 pixels
                // wide, those up to 10 pixels from the end.
                if (std::abs(p.x - x) > (rightmost.x - leftmost.x) / 10) continue;
                low = std::min(low, p.y), high = std::max(high, p.y);
            }
            return high - low;
        };
        // The tip is the end with less height. With 0 at the right and 40 at the left the arrow
        // points right and gives 1.
        return heightAt(rightmost.x) < heightAt(leftmost.x) ? 1 : -1;
    };
    const auto& slider = *test.device().scene.Find<race::SteerSliderUI>();
    // Pairs each key with the row that must light, the row that must stay dark and the sign of its
    // side, so one body checks both directions.
    for (const auto& [key, left, right, side] : {std::tuple{"Left", &arrows.leftSprites, &arrows.rightSprites, -1},
                                                 std::tuple{"Right", &arrows.rightSprites, &arrows.leftSprites, 1}}) {
        test.Run(fmt::format("key {0} down\nwait 0.6", key));
        EXPECT_GT(lit(*left), 0) << key;
        EXPECT_EQ(lit(*right), 0) << key;
        // Multiplying by the side lets one limit serve both: a lean of -25 to the left becomes 25.
        EXPECT_GT(topLeans() * side, 20) << key;
        const SceneObject& shown = *(side < 0 ? slider.LeftIndecator : slider.RightIndecator);
        EXPECT_TRUE(shown.IsActive()) << key;
        EXPECT_EQ(pointsTo(shown), side) << key;
        test.Run(fmt::format("key {0} up\nwait 0.6", key));
        EXPECT_EQ(lit(*left), 0) << key;
    }
    // Stars burst from the rim only while both paddles hold it, each hand on its own side.
    const ParticleSystem& stars = *wheel.object().GetInChildren<ParticleSystem>(Inactive::Include);
    // One paddle is pressed first and then the other as well, so the single hand is checked before
    // both.
    test.Run("key E down\nwait 0.6");
    EXPECT_FALSE(stars.IsPlaying()) << "one hand on the rim";
    test.Run("key Q down\nwait 0.6");
    EXPECT_TRUE(stars.IsPlaying()) << "both hands on the rim";
    test.Run("key Q up\nkey E up\nwait 0.6");
    // The desk follows a wheel that is plugged in and pulled out again.
    const auto shows = [] { return testing::Contains(testing::HasSubstr("Plug in a wheel")); };
    EXPECT_THAT(Interface::Current().VisibleTexts(), shows());
    // The id 7 ties the two reports together: the disconnection below must name the same wheel.
    Joysticks::Current().ReportConnected({.id = 7, .name = "Wheel", .axes = {{"stick/x"}}});
    test.RunFor(0.2f);
    EXPECT_THAT(Interface::Current().VisibleTexts(), testing::Contains("Wheel is ready. Turn it!"));
    Joysticks::Current().ReportDisconnected(7);
    test.RunFor(0.2f);
    EXPECT_THAT(Interface::Current().VisibleTexts(), shows());
}

TEST_F(Race, AGuideFinishedAfterTheStartWaitsForNobody) {
    EnterRoom(test, "host", "Host");
    for (const char* name : {"sam", "zoe"}) EnterRoom(test, name, "Spectator");
    std::vector<std::string> heard;
    // Listens on zoe's device alone, so sam's guide does not mix into what is heard.
    test.Select("zoe").device->Get<Audio>().onClipStarted.Add([&](const AudioClip& clip) {
        if (clip.Name().starts_with("speech/guide")) heard.push_back(clip.Name());
    });
    OpenRace(test, {"host", "sam", "zoe"});
    test.Run("on zoe\nuntil text \"Find the picture\" 10");
    // The picture to look for is shown beside the words.
    const auto pictures = test.device().scene.FindByName("FindPicture")->GetAllInChildren<RawImage>();
    // An image must both be on show and have a texture; an empty frame would not help the child to
    // find anything.
    EXPECT_TRUE(std::ranges::any_of(pictures, [](const RawImage* p) { return p->IsRunning() && p->texture; }));
    test.Run("look MapPrint\nwait 0.5");
    // The guide's first card is read out as it comes.
    EXPECT_THAT(test.device().Get<Interface>().VisibleTexts(),
                testing::Contains("Aim the ring at an egg to get a robot."));
    // Exactly one guide clip by now: a repeat, or the next card's words coming early, would fail.
    EXPECT_THAT(heard, testing::ElementsAre("speech/guide-eggs"));
    // Robots are sent only from the step that teaches it.
    test.Run("hidden Deploy");
    // The hint robot hovers over the first ground looked at in the guide.
    const auto robot = [this] { return test.Selected().device->scene.FindByName("Robert"); };
    ASSERT_NE(robot(), nullptr);
    const SceneObject* ground = test.Selected().device->scene.FindByName("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_GT(robot()->transform.Position().y, ground->transform.Position().y);
    // Sam goes through his guide only after the GO, while zoe is still in hers. The log then says
    // 1 of 2, and still he must not be held back.
    test.Run(R"(on sam
                look MapPrint
                until text "GO!" 40
                press Next
                press Next
                press Next
                press Done
                until log "GuideReady spectators: 1/2" 2)");
    // With the start already past there is nobody to wait for, so no waiting sign may appear, and
    // the guide's robot is gone with the guide.
    EXPECT_EQ(test.Selected().device->scene.FindByName("GuideWait"), nullptr);
    EXPECT_EQ(robot(), nullptr);
    // The gifts to give have come out. The tools are laid out as they pop up when a robot is to be given one (which
    // the table hides again at once, with no robot in view).
    test.RunFor(0.5);
    test.device().scene.FindByName("Inventory", Inactive::Include)->SetActive(true);
    EXPECT_THAT(test::FaultsInLook(test.device().scene), testing::IsEmpty());
}

TEST_F(Race, TheJoystickDrivesAWholeRace) {
    // The touch screen is reported before the race starts, so the joystick is there when the
    // controls are set up.
    StartSoloRace(test, [] { Input::Current().hasTouchScreen = true; });
    test.Step();
    const Vec3 stick = race::GameManager::instance->Joystick->transform.Position();
    EXPECT_THAT(PicturesOverTheirTwins(test.device().scene), testing::IsEmpty()) << "the racing screen";
    // The finger goes down on the stick's resting place and is never lifted; the moves below keep
    // the same finger id, so they drag that stick.
    Input::Current().ReportTouch(0, TouchPhase::Began, {stick.x, stick.y});
    Driver driver;
    EXPECT_TRUE(test.RunUntil(
        [&] {
            const float lean = driver.Steering();
            // Leaning costs some forward push but never all of it: straight on gives (0, 132) from
            // the resting place, and a full lean to the right gives (110, 22).
            Input::Current().ReportTouch(0, TouchPhase::Moved,
                                         {stick.x + 110 * lean, stick.y + 110 * (1.2f - std::abs(lean))});
            return HasFinished();
        },
        400));
    EXPECT_TRUE(Kart().joystickControl);
}

TEST_F(Race, AWheelDrivesAWholeRaceThroughTheTouchAxis) {
    // The wheel is plugged in before the race starts and turned below by the same id and by axis
    // 0, the one axis it reports.
    StartSoloRace(test,
                  [] { Joysticks::Current().ReportConnected({.id = 7, .name = "Wheel", .axes = {{"stick/x"}}}); });
    Driver driver;
    EXPECT_TRUE(test.RunUntil(
        [&] {
            // Reported afresh on every check, as the driver's steering changes with the kart's
            // place on the road.
            Joysticks::Current().ReportAxis(7, 0, driver.Steering());
            return HasFinished();
        },
        300));
    test.RunFor(10);
    // The ten seconds after the finish give a second ending, or a late error, time to show up in
    // the log.
    EXPECT_EQ(CountLogged("game end"), 1);
    EXPECT_EQ(CountLogged("error: "), 0);
    EXPECT_FALSE(race::GameManager::instance->cGame->IsActive()) << "the race's controls outlast it";
    EXPECT_TRUE(race::GameManager::instance->cStart->IsActive());
    EXPECT_THAT(test::FaultsInLook(test.device().scene), testing::IsEmpty()) << "on the finish panel";

    test.Run("press Restart");
    AwaitGo(test);
    // Held at full lock after a restart, which shows that the wheel still steers in the second
    // race.
    Joysticks::Current().ReportAxis(7, 0, 1);
    test.RunFor(0.5f);
    EXPECT_EQ(Kart().SteeringInput(), 1);
    Joysticks::Current().ReportDisconnected(7);
    test.RunFor(0.5f);
    // The last reading before the wheel was pulled out was 1. It must not go on steering.
    EXPECT_EQ(Kart().SteeringInput(), 0);
}

TEST_F(Race, AKartStuckAtAWallIsPutBackAndDrivesOn) {
    StartSoloRace(test);
    const circuit::Blockage wall = circuit::kWalls.back();
    // The free side is a sign, so its negative chooses the closed lane: with a free side of 1 the
    // kart is put at minus one lane width.
    PlaceKart(wall.distance - 6, -wall.freeSide * circuit::kLaneWidth);
    test.Run("until log \"collision detect\" 3\nwait 2.4");
    // Together with the next wait this brackets the delay: nothing at 2.4 seconds after the bump,
    // and the rescue no later than 2.6.
    EXPECT_EQ(CountLogged("collision for more than 2s"), 0);
    test.Run("until log \"collision for more than 2s\" 0.2");
    // The kart is put back before the wall and in the middle of the road, so it has room to steer
    // round.
    EXPECT_LT(KartDistance(), wall.distance);
    EXPECT_NEAR(circuit::Locate(KartPosition()).lateral, 0, 0.1f);
    // Gravity is still high just after the kart is put down and must be back to 25 once it drives,
    // as checked at the end.
    EXPECT_EQ(Kart().gravity, 200);
    test.Run("drive on\nwait 6");
    EXPECT_GT(KartDistance(), wall.distance);
    EXPECT_EQ(Kart().gravity, 25);
}

TEST_F(Race, AKartDrivenIntoAClosedLaneMeetsTheWallOrObstacleThatClosesIt) {
    StartSoloRace(test);
    test.Run("drive on");
    for (const circuit::Blockage blockage : {circuit::kWalls.front(), circuit::kObstacles[1], circuit::kObstacles[2]}) {
        // The log keeps earlier bumps, so a new one is recognised by the count going up, not by
        // its being above zero.
        const int before = CountLogged("collision detect");
        PlaceKart(blockage.distance - 8, -blockage.freeSide * circuit::kLaneWidth);
        EXPECT_TRUE(test.RunUntil([&] { return CountLogged("collision detect") > before; }, 3)) << blockage.distance;
    }
}

TEST_F(Race, AKartThatFacesBackwardsIsTurnedRound) {
    StartSoloRace(test);
    // One angle just under a right angle, one just over it, and one nearly straight back to the
    // other side.
    for (const float yaw : {85.0f, 95.0f, -170.0f}) {
        PlaceKart(520, 0, yaw);
        test.RunFor(0.05f);
        // Under 90 degrees the kart drives on, so 85 may move while 95 and -170 are held.
        EXPECT_EQ(Kart().canMove, std::abs(yaw) < 90) << yaw;
        if (Kart().canMove) continue;
        test.RunFor(1.6f);
        EXPECT_TRUE(Kart().canMove);
        // DeltaAngle takes the short way round, so headings of 359 and 1 differ by 2 and not by
        // 358.
        EXPECT_NEAR(DeltaAngle(circuit::Heading(520), Kart().transform().Euler().y), 0, 1);
    }
}

TEST_F(Race, AChildWhoNeverSteersIsHelpedRoundEveryBendAndObstacle) {
    StartSoloRace(test);
    // Starts just past the questions and gives no driving command at all. The second wait runs on
    // to where the questions begin, so the rest of the lap is covered.
    PlaceKart(circuit::kQuestions.to + 5);
    test.Run("until log \"lap :2\" 300");
    EXPECT_TRUE(test.RunUntil([] { return KartDistance() > circuit::kQuestions.from; }, 40));
}

TEST_F(Race, TheCameraSinksUnderTheTunnelRoofBeforeTheKartReachesItsExit) {
    StartSoloRace(test);
    // How high the camera is over the kart, as the child sees the road behind it.
    const auto height = [] { return Camera::Main()->transform().Position().y - KartPosition().y; };
    PlaceKart(circuit::kTunnel.to - 70);
    test.RunFor(0.1f);
    // The camera's own height inside the tunnel is the yardstick, so the test holds whatever that
    // height is set to.
    const float usual = height();
    test.Run("drive on");
    ASSERT_TRUE(test.RunUntil([] { return KartDistance() > circuit::kTunnel.to - 8; }, 20));
    EXPECT_LT(height(), usual - 1) << "usual " << usual;
}

TEST_F(Race, TheMinimapDrawsTheRoadUnderTheMarkersThatStandOnIt) {
    StartSoloRace(test);
    const auto& map = *test.device().scene.FindAll<spectator::MiniMapIcon>().front();
    const Texture& picture = *map.minimap->object().Get<Image>()->sprite.texture;
    // The picture's colour where a marker for this point of the road is put.
    const auto under = [&](float distance) {
        // Dividing by the map's size turns the marker's place into a share of the picture, then
        // into a pixel: 50 of 200 is a quarter, which is pixel 100 in a picture 401 wide.
        const Vec2 at = map.WorldToMini(circuit::At(distance).position), size = map.minimap->Size();
        return ToColor(picture.GetPixel(RoundToInt(at.x / size.x * (picture.Width() - 1)),
                                        RoundToInt(at.y / size.y * (picture.Height() - 1))));
    };
    std::vector<float> offRoad;
    for (float distance = 0; distance < circuit::Length(); distance += 10) {
        const Color road = circuit::kTunnel.Contains(distance) ? scenes::palette::kOcean : scenes::palette::kSlate;
        const Color seen = under(distance);
        const float difference = std::abs(seen.r - road.r) + std::abs(seen.g - road.g) + std::abs(seen.b - road.b);
        // The difference is summed over three channels, and a pixel that lets the background
        // through counts as off the road even when its colour matches.
        if (difference > 0.15f || seen.a < 0.9f) offRoad.push_back(distance);
    }
    // The distances are gathered first, so a failure lists all the stretches where the road is
    // missing.
    EXPECT_THAT(offRoad, testing::IsEmpty());
}

TEST_F(Race, ThePlaceShownFollowsTheKartPastItsRivals) {
    StartSoloRace(test);
    const race::RaceManager& ranking = *race::GameManager::instance->raceManager;
    // The list of pictures starts at first place, so index 2 is third, behind both pace karts, and
    // index 0 at the end is first.
    EXPECT_EQ(ranking.rankPlaceHolder->texture, ranking.numberRank[2].texture);
    test.Run("drive on\nuntil log \"enter tunnel\" 90\nwait 2");
    EXPECT_TRUE(SceneEnvironment().fog);
    test.Run("until log \"game end\" 250");
    EXPECT_FALSE(SceneEnvironment().fog);
    EXPECT_EQ(ranking.rankPlaceHolder->texture, ranking.numberRank[0].texture);
}

TEST_F(Race, ThePaceKartsPassEveryWallAndObstacleOnItsFreeSide) {
    StartSoloRace(test);
    test.Run("drive on");
    const std::vector<SceneObject*> paceKarts = Kart().scene().FindAllByTag("PaceKart");
    ASSERT_EQ(paceKarts.size(), 2);
    std::vector<circuit::Blockage> blockages(circuit::kObstacles.begin(), circuit::kObstacles.end());
    blockages.insert(blockages.end(), circuit::kWalls.begin(), circuit::kWalls.end());
    // Where each pace kart was across the road at each blockage. emplace keeps the first frame of
    // a pass, so later frames and laps change nothing.
    std::map<std::pair<SceneObject*, float>, float> passedAt;
    for (int frame = 0; frame < 60 * 95; ++frame, test.Step()) {
        for (SceneObject* pace : paceKarts) {
            const auto [distance, lateral] = circuit::Locate(pace->transform.Position());
            for (const circuit::Blockage& blockage : blockages) {
                // A window of 1 on either side, since a kart moves on between frames and seldom
                // stands exactly at the blockage.
                if (std::abs(distance - blockage.distance) < 1)
                    passedAt.emplace(std::pair(pace, blockage.distance), lateral);
            }
        }
    }
    // Has to come before the loop below, where reading a missing entry would add a zero and blame
    // the kart's side and not its absence.
    ASSERT_EQ(passedAt.size(), 2 * blockages.size()) << "not every pace kart came round the lap";
    for (const circuit::Blockage& blockage : blockages) {
        for (SceneObject* pace : paceKarts) {
            // Multiplying by the free side makes one limit fit both: lateral -5 with a free side
            // of -1 gives 5.
            EXPECT_GT(passedAt[std::pair(pace, blockage.distance)] * blockage.freeSide, circuit::kLaneWidth)
                << pace->name << " at " << blockage.distance;
        }
    }
}

TEST(RaceMascot, IsShakenTowardsTheBarrierThatTheKartBumps) {
    for (const auto& [side, shake] : {std::pair(-1.0f, "BumpLeft"), std::pair(1.0f, "BumpRight")}) {
        Playtest test({});
        StartSoloRace(test);
        // Close to the barrier and turned 35 degrees towards it, on the left for -1 and on the
        // right for 1, so the kart runs into it without being steered.
        PlaceKart(circuit::kRunUp.to + 60, side * (circuit::kHalfWidth - 2.5f), side * 35);
        const Animator& mascot = *KartBody().kartAnimator;
        std::set<std::string> shakes;
        for (int frame = 0; frame < 90; ++frame, test.Step()) {
            // States are collected over 90 frames because a shake is short. The set then must hold
            // the right one and no other.
            if (mascot.CurrentState().starts_with("Bump")) shakes.insert(mascot.CurrentState());
        }
        EXPECT_EQ(shakes, std::set<std::string>{shake}) << side;
    }
}

TEST_F(Race, APaceKartBetweenTheCameraAndTheKartTurnsSeeThrough) {
    StartSoloRace(test);
    test.Run("drive off\nwait 0.5");
    SceneObject& pace = *Kart().scene().FindAllByTag("PaceKart").front();
    // Stops the pace kart from being moved along its path, so it stays where the test puts it.
    pace.Get<SplineAnimator>()->SetEnabled(false);
    const Vec3 eye = Camera::Main()->transform().Position();
    for (const auto& [side, seeThrough] : {std::pair(0.0f, true), std::pair(8.0f, false)}) {
        // Halfway between eye and kart it is in the way; 8 to the camera's right at the same depth
        // it is not, and must turn solid again.
        pace.transform.SetPosition(Lerp(eye, KartPosition(), 0.5f) + Camera::Main()->transform().Right() * side);
        test.Step();
        EXPECT_EQ(pace.Get<MeshRenderer>()->OwnMaterial().color.a < 0.5f, seeThrough) << side;
    }
}

// Adds a parameter to the Race fixture: the first of the 25 seeds that one instance runs through.
class WildSteering : public Race, public testing::WithParamInterface<int> {};

TEST_P(WildSteering, NeverLosesTheKart) {
    StartSoloRace(test);
    // Within the road's edges and between 0.8 and 12 above its surface, so falling through, flying
    // off and leaving sideways all count as lost.
    const auto staysOnTheTrack = [] {
        const auto [distance, lateral] = circuit::Locate(KartPosition());
        const float height = KartPosition().y - circuit::At(distance).position.y;
        return std::abs(lateral) < circuit::kHalfWidth && height > 0.8f && height < 12;
    };
    for (int seed = GetParam(); seed < GetParam() + 25; ++seed) {
        // All that follows is drawn from the seed, so a failure can be repeated from the number in
        // its message.
        Random random(seed);
        test.Run("drive off");
        const circuit::Blockage& obstacle = circuit::kObstacles[random.Index(circuit::kObstacles.size())];
        // All five places are worked out each time and seed % 5 picks one, so neighbouring seeds
        // start at different kinds of trouble.
        const float places[] = {obstacle.distance - 40, circuit::kRamps[random.Index(2)].distance - 20,
                                circuit::kWalls[random.Index(2)].distance - 20, random.Range(500, 640),
                                circuit::kTurns.from};
        PlaceKart(places[seed % 5], random.Range(-8, 8), random.Range(-180, 180));
        for (int jerk = 0; jerk < 8; ++jerk) {
            Input::Current().ReportRoll(random.Range(-35, 35));
            // Expects the wait to run out: the kart has to stay on the track for the whole time of
            // this jerk.
            ASSERT_FALSE(test.RunUntil([&] { return !staysOnTheTrack(); }, random.Range(0.2f, 2))) << "seed " << seed;
        }
        test.Run("drive on");
        const float goal = KartDistance() + 60;
        // True from the goal to 100 beyond it, across the finish line too. On a lap of 1000 the
        // start is 60 short, which wraps to 940 and does not count; 30 past the goal gives 30 and
        // does.
        const auto gotOn = [&] { return Repeat(KartDistance() - goal, circuit::Length()) < 100; };
        // Ends on either outcome, so running out of time means stuck, and the next line tells
        // whether the kart got on or was lost.
        ASSERT_TRUE(test.RunUntil([&] { return gotOn() || !staysOnTheTrack(); }, 40)) << "seed " << seed << " is stuck";
        ASSERT_TRUE(staysOnTheTrack()) << "seed " << seed;
        // Set back after each seed, so that crossing the line again and again does not bring the
        // race to its end.
        KartBody().lap = 1;
    }
}

// Spaced by the 25 seeds that one instance covers, which gives 0 to 99 without gap or overlap. The
// step here and the count in the loop have to change together.
INSTANTIATE_TEST_SUITE_P(AHundredSeeds, WildSteering, testing::Values(0, 25, 50, 75));

}  // namespace
}  // namespace tk::playtest
