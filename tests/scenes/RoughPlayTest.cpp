#include <malloc.h>

#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/motion/Spline.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Label.h"
#include "playtest/Races.h"
#include "race/helpers/CameraFollowers.h"
#include "scenes/Scenes.h"
#include "scenes/look/Flourishes.h"
#include "support/Look.h"
#include "support/Phone.h"
#include "support/Screen.h"

// What the program holds, counted allocation by allocation (under the sanitizers, by their allocator). The allocator's
// own figures also move with what it keeps for itself (an arena for each new thread, chunks cached for reuse), which a
// scene that starts threads, or another program that holds its port, changes from run to run.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // NOLINT(bugprone-reserved-identifier)

namespace {
std::int64_t HeldBytes() { return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes()); }
}  // namespace
#else
namespace {
std::atomic<std::int64_t> heldBytes = 0;
std::int64_t HeldBytes() { return heldBytes; }
}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(std::max<std::size_t>(size, 1));
    if (!block) throw std::bad_alloc();
    heldBytes += static_cast<std::int64_t>(malloc_usable_size(block));
    return block;
}
// Out of line, so that the compiler never sees a block from new reach free.
[[gnu::noinline]] void operator delete(void* block) noexcept {
    if (block) heldBytes -= static_cast<std::int64_t>(malloc_usable_size(block));
    std::free(block);
}
void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }
#endif

namespace tk::playtest {
namespace {

/// Taps, drags, types and tilts at random, with up to three fingers.
class Toddler {
public:
    explicit Toddler(std::uint64_t seed) : random(seed) {}

    /// Stops early once it has hit a button that leaves the scene.
    void Play(Playtest& test, float seconds) {
        const Ref<SceneObject> witness = test.device().scene.Create("Witness");
        for (int frame = 0; frame < RoundToInt(seconds * 60) && witness; ++frame) {
            Fidget(test.device());
            test.Step();
        }
        LetGo();
        test.RunFor(0.3);
    }

private:
    static constexpr const char* kKeys[] = {"Left", "Right",  "Up",        "Down",  "W",          "A",
                                            "S",    "D",      "C",         "L",     "Q",          "Escape",
                                            "Tab",  "Return", "Backspace", "Space", "Mouse Right"};

    void Fidget(Device& device) {
        Input& input = Input::Current();
        const int finger = random.Chance(0.8f) ? 0 : random.Between(1, 2);
        if (fingers.contains(finger)) {
            fingers[finger] += random.InsideUnitCircle() * (random.Chance(0.1f) ? 900 : random.Chance(0.5f) ? 60 : 0);
            const bool lifts = random.Chance(0.25f);
            input.ReportTouch(finger,
                              !lifts                ? TouchPhase::Moved
                              : random.Chance(0.9f) ? TouchPhase::Ended
                                                    : TouchPhase::Canceled,
                              fingers[finger]);
            if (lifts) fingers.erase(finger);
        } else if (random.Chance(0.3f)) {
            input.ReportTouch(finger, TouchPhase::Began, fingers[finger] = Aim(device));
        }
        if (random.Chance(0.08f)) input.ReportKey(kKeys[random.Index(std::size(kKeys))], random.Chance(0.5f));
        if (random.Chance(0.03f)) input.ReportText(random.Chance(0.5f) ? "é🦊" : "-1e9");
        if (random.Chance(0.03f)) input.ReportRoll(random.Range(-180, 180));
        if (random.Chance(0.1f)) input.ReportMouseMove(input.PointerPosition(), random.InsideUnitCircle() * 80);
    }

    /// Buttons draw small fingers.
    Vec2 Aim(Device& device) {
        std::vector<Control*> controls = device.scene.FindAll<Control>();
        std::erase_if(controls, [](Control* c) { return c->object().name == "Home" || c->object().name == "Restart"; });
        if (controls.empty() || random.Chance(0.5f))
            return Scale({random.Value(), random.Value()}, device.screen.Size());
        const Vec3 place = controls[random.Index(controls.size())]->transform().Position();
        return {place.x, place.y};
    }

    void LetGo() {
        for (const auto& [finger, place] : std::exchange(fingers, {}))
            Input::Current().ReportTouch(finger, TouchPhase::Canceled, place);
        for (const char* key : kKeys) Input::Current().ReportKey(key, false);
    }

    Random random;
    std::map<int, Vec2> fingers;
};

class EveryScene : public testing::TestWithParam<std::string> {
protected:
    EveryScene() { test.Start("child"); }

    void Visit() {
        test.device().LoadScene(GetParam());
        test.RunFor(0.05);
        ASSERT_EQ(test.device().scene.Name(), GetParam());
    }
    void GoHome() {
        if (test.device().scene.Name() != "Menu") test.Run("key Escape down\nkey Escape up\npress Home\nwait 0.05");
        ASSERT_EQ(test.device().scene.Name(), "Menu");
    }

    TemporaryFolder data;
    Playtest test{{.dataFolder = data.path, .width = 640, .height = 360, .smoothEdges = false}};
};

TEST_P(EveryScene, SurvivesAToddlerAndCanBeLeftAndEnteredAgain) {
    for (int seed = 1; seed <= 3; ++seed) {
        Visit();
        Toddler(seed).Play(test, 10);
        test.Draw();
        GoHome();
    }
}

TEST_P(EveryScene, HoldsNoMoreMemoryAfterFiftyVisits) {
    std::vector<std::int64_t> held;
    held.reserve(5);
    for (int visit = 1; visit <= 50; ++visit) {
        Visit();
        GoHome();
        test.Selected().log = {};
        if (visit % 10 == 0) held.push_back(HeldBytes());
    }
    // Something kept once (a picture drawn the first time it shows, a table that doubles) shows in one stretch of ten
    // visits; a leak shows in every one.
    std::vector<std::int64_t> grown;
    for (std::size_t i = 1; i < held.size(); ++i) grown.push_back(held[i] - held[i - 1]);
    EXPECT_LT(std::ranges::min(grown), 1024) << testing::PrintToString(grown) << " bytes more after each ten visits";
}

/// How far apart two values of one channel lie: degrees for a turn, else metres or factors.
float Apart(AnimationClip::Channel channel, Vec3 a, Vec3 b) {
    return channel == AnimationClip::Channel::Euler ? Angle(Quat::Euler(a), Quat::Euler(b)) : Distance(a, b);
}

// Whatever moves round and round comes back to where it set out, or the seam shows as a twitch in every round:
// each looping clip ends in the pose it begins with (a spin in whole turns), and a path ridden in a loop closes.
void ExpectEachLoopEndsWhereItBegins(const Scene& scene) {
    std::set<std::string> seams;  // one line for a clip that many objects share
    for (const Animator* animator : scene.FindAll<Animator>(Inactive::Include)) {
        for (const AnimationClip& clip : animator->Clips()) {
            if (!clip.loop) continue;
            for (const AnimationClip::Track& track : clip.tracks) {
                const float seam = track.channel == AnimationClip::Channel::Euler ? 0.1f : 1e-4f;
                if (Apart(track.channel, track.Evaluate(0), track.Evaluate(1)) >= seam) {
                    seams.insert(animator->object().name + "'s " + clip.name + " on " +
                                 (track.target ? track.target->object().name : "nothing"));
                }
            }
        }
    }
    for (const SplineAnimator* ride : scene.FindAll<SplineAnimator>(Inactive::Include)) {
        if (!ride->loop || !ride->container) continue;
        const Spline& path = ride->container->spline;
        if (Distance(path.PointAt(0), path.PointAt(1)) >= 1e-3f) seams.insert(ride->object().name + "'s ride");
    }
    EXPECT_THAT(seams, testing::IsEmpty()) << "these jump at the end of each round";
}

TEST_P(EveryScene, EachLoopEndsWhereItBegins) {
    Visit();
    ExpectEachLoopEndsWhereItBegins(test.device().scene);
}

// What glides along in front of the camera keeps in the child's sight as the camera turns, once it has caught up.
TEST_P(EveryScene, KeepsWhatGlidesBeforeTheCameraInSight) {
    Visit();
    const std::vector<race::ARAlwaysInView*> gliders = test.device().scene.FindAll<race::ARAlwaysInView>();
    if (gliders.empty()) return;
    test.RunFor(3);
    const Vec2 screen = test.device().screen.Size();
    for (int look = 0; look < 24; ++look) {
        test.RunFor(0.25);
        for (const race::ARAlwaysInView* glider : gliders) {
            const Vec3 shown = Ref(Camera::Main())->WorldToScreen(glider->transform().Position());
            ASSERT_TRUE(shown.z > 0 && Rect(0, 0, screen.x, screen.y).Contains({shown.x, shown.y}))
                << glider->object().name << " at " << shown.x << ", " << shown.y << " after " << look << " looks";
        }
    }
}

// A button that another covers, or that lies off the screen, is one that a child cannot press; one that the
// screen's edge or its panel's edge cuts looks broken.
TEST_P(EveryScene, EachButtonItShowsFirstCanBeTappedInItsMiddle) {
    Visit();
    test.RunFor(0.5);
    const Vec2 screen = test.device().screen.Size();
    for (const Control* control : test.device().scene.FindAll<Control>()) {
        const Canvas* canvas = control->object().GetInParents<Canvas>();
        if (!control->IsRunning() || !canvas || canvas->space != Canvas::Space::Screen) continue;
        const auto corners = RectTransform::Of(control->object()).WorldCorners();
        const Vec2 middle = Vec2{corners[0].x + corners[2].x, corners[0].y + corners[2].y} / 2;
        EXPECT_TRUE(Rect(0, 0, screen.x, screen.y).Contains(middle))
            << control->object().name << " lies off the screen";
        for (const Vec3& corner : corners) {
            EXPECT_TRUE(Rect(-1, -1, screen.x + 2, screen.y + 2).Contains({corner.x, corner.y}))
                << control->object().name << " is cut by the edge of the screen at " << corner.x << ", " << corner.y;
        }
        if (const auto* panel = control->object().Parent()->GetInParents<scenes::PopIn>()) {
            const auto frame = RectTransform::Of(panel->object()).WorldCorners();
            const Rect inside(frame[0].x - 1, frame[0].y - 1, frame[2].x - frame[0].x + 2, frame[2].y - frame[0].y + 2);
            for (const Vec3& corner : corners) {
                EXPECT_TRUE(inside.Contains({corner.x, corner.y}))
                    << control->object().name << " sticks out of " << panel->object().name;
            }
        }
        const SceneObject* hit = Interface::Current().ObjectAt(middle);
        EXPECT_EQ(hit ? hit->GetInParents<Control>() : nullptr, control)
            << control->object().name << " is covered by " << (hit ? hit->name : "nothing");
    }
}

// Where Tobble keeps the child company on the screen, he turns his face to the child, not his back or his side; only
// when he drives does he look the way he goes.
TEST_P(EveryScene, TobbleFacesTheChildWhereverHeKeepsHerCompany) {
    Visit();
    test.RunFor(0.5);
    const Vec2 screen = test.device().screen.Size();
    for (const auto& tobble : test.device().scene.Objects()) {
        if (tobble->name != "Tobble" || !tobble->IsActive() || tobble->GetInParents<RigidBody>()) continue;
        const Camera* camera = Camera::Main();
        ASSERT_TRUE(camera);
        const Vec3 shown = camera->WorldToScreen(tobble->transform.Position());
        if (shown.z <= 0 || !Rect(0, 0, screen.x, screen.y).Contains({shown.x, shown.y})) continue;
        const Vec3 toCamera = camera->transform().Position() - tobble->transform.Position();
        const Vec3 facing = tobble->transform.Forward();
        EXPECT_GT(Dot(Normalized(Vec3{facing.x, 0, facing.z}), Normalized(Vec3{toCamera.x, 0, toCamera.z})),
                  std::cos(50 * kDegToRad))
            << "Tobble at " << shown.x << ", " << shown.y << " looks away";
    }
}

// Raised plates that stand side by side on a screen, each with its words, must not lie over one another: the one
// drawn later hides the other's words.
TEST_P(EveryScene, ShowsNoPlateWithWordsOverAnother) {
    Visit();
    test.RunFor(0.5);
    std::map<const SceneObject*, std::vector<std::pair<std::string, Rect>>> byParent;
    for (const Image* plate : test.device().scene.FindAll<Image>()) {
        const Canvas* canvas = plate->object().GetInParents<Canvas>();
        if (!plate->IsRunning() || !canvas || canvas->space != Canvas::Space::Screen || plate->plate.shadow <= 0)
            continue;
        const auto& children = plate->object().Children();
        if (std::ranges::none_of(children, [](const SceneObject* child) { return child->Get<Label>() != nullptr; }))
            continue;
        const auto corners = RectTransform::Of(plate->object()).WorldCorners();
        byParent[plate->object().Parent()].emplace_back(
            plate->object().name,
            Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y));
    }
    for (const auto& [parent, plates] : byParent) {
        for (std::size_t i = 0; i < plates.size(); ++i) {
            for (std::size_t j = i + 1; j < plates.size(); ++j) {
                const Rect &a = plates[i].second, &b = plates[j].second;
                const float across = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
                const float up = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
                EXPECT_FALSE(across > 2 && up > 2) << plates[i].first << " overlaps " << plates[j].first;
            }
        }
    }
}

// A figure's stage that the screen's edge cuts leaves the figure on it half seen.
TEST_P(EveryScene, ShowsEveryStageWhole) {
    Visit();
    test.RunFor(0.5);
    const Vec2 screen = test.device().screen.Size();
    for (const auto& stage : test.device().scene.Objects()) {
        if (stage->name != "Stage" || !stage->IsActive()) continue;
        const Bounds& bounds = Ref(stage->Get<MeshRenderer>())->mesh->GetBounds();
        const float radius = bounds.Size().x / 2;
        for (const Vec3 rim : {kRight, -kRight, kForward, -kForward}) {
            const Vec3 shown = Camera::Main()->WorldToScreen(stage->transform.ToWorld(bounds.Center() + rim * radius));
            EXPECT_TRUE(shown.z > 0 && Rect(0, 0, screen.x, screen.y).Contains({shown.x, shown.y}))
                << "a stage's rim at " << shown.x << ", " << shown.y;
        }
    }
}

// A picture drawn exactly over its twin hides it: a joystick with three arrows, a row of stars one short.
TEST_P(EveryScene, DrawsNoPictureOverItsTwin) {
    Visit();
    test.RunFor(0.5);
    EXPECT_THAT(PicturesOverTheirTwins(test.device().scene), testing::IsEmpty());
}

// A piece of a model that lies wholly inside another is a part of it the child never sees: a sign without its face,
// an eye without its white.
TEST_P(EveryScene, ShowsEveryPieceOfEachModelFromSomeSide) {
    Visit();
    test.RunFor(0.5);
    EXPECT_THAT(ModelsWithHiddenPieces(test.device().scene), testing::IsEmpty());
}

// Words a child cannot read, a squashed picture, or a badge or button that stands off the plate that holds it.
TEST_P(EveryScene, LooksWholeWithWordsAChildCanRead) {
    Visit();
    test.RunFor(0.5);
    EXPECT_THAT(test::FaultsInLook(test.device().scene), testing::IsEmpty());
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& entry : scenes::AllScenes()) names.push_back(entry.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(, EveryScene, testing::ValuesIn(SceneNames()), [](const auto& scene) { return scene.param; });

// A race and its table build most of what moves (the kart, the mascot, the pickups, the robots) only once a room
// plays.
TEST(EveryLoop, OfARaceAndOfItsTableEndsWhereItBegins) {
    Playtest test({.width = 320, .height = 180, .smoothEdges = false});
    EnterRoom(test, "racer", "Host");
    EnterRoom(test, "sam", "Spectator", "50 20 10");
    OpenRace(test, {"racer", "sam"});
    test.Run("wait 1\non sam\nlook MapPrint\nwait 1");
    for (const char* name : {"racer", "sam"}) {
        SCOPED_TRACE(name);
        test.Select(name);
        ExpectEachLoopEndsWhereItBegins(test.device().scene);
    }
}

TEST(RoughPlay, ARacerAndTwoSpectatorsSurviveToddlers) {
    Playtest test({.width = 640, .height = 360, .smoothEdges = false});
    EnterRoom(test, "racer", "Host");
    for (const char* name : {"sam", "zoe"}) EnterRoom(test, name, "Spectator", "50 20 10");
    OpenRace(test, {"racer", "sam", "zoe"});
    test.Run("wait 1\non sam\nlook MapPrint\non zoe\nlook MapPrint");
    for (int round = 0; round < 12; ++round) {
        for (const char* name : {"racer", "sam", "zoe"}) {
            test.Select(name);
            Toddler(round).Play(test, 4);
            if (round % 4 == 3) test.Draw();
        }
    }
}

}  // namespace
}  // namespace tk::playtest
