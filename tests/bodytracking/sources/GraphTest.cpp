/*
 * Runs the graph solutions, their adapters, the runner, the tracker and the sketch on made-up
 * cameras and finders. In the solution tests a camera's picture goes to a finder, and what it sees
 * comes back as landmarks, masks and drawings that are read after the phone has run. Solve
 * connects a solution to a camera, and Watch adds the running mode, mirroring and segmentation of
 * the current parameter. Some tests replace graphRunner.finder to count or alter the searches. The
 * others push data by hand into the runner, tracker or adapters.
 */
#include "bodytracking/Sender.h"
#include "bodytracking/sources/Filming.h"
#include "bodytracking/sources/GraphAdapters.h"
#include "bodytracking/sources/local/LocalGraphSolutions.h"
#include "platform/ui/Painter.h"

namespace tk::body {
namespace {

using GraphPose = GraphPoseLandmarks;
using GraphHand = GraphHandLandmarks;
constexpr int kLeft = 0, kRightHand = 1;

struct Graphs : Filming {
    // The wire function is called after the image provider is set and while phone.Add is still
    // setting the solution up, which is where tests swap the finder or attach drawers.
    template <class Solution>
    Solution& Solve(
        EngineWebCamBackend& camera, std::function<void(Solution&)> wire = [](Solution&) {}) {
        return phone.Add<Solution>([&](Solution& solution) {
            solution.imageFrameProvider.Set(camera.object());
            wire(solution);
        });
    }
};

/// A second into the take, the figure faces the camera and holds its right hand up, palm forward.
struct DemoTake : Graphs, testing::WithParamInterface<std::tuple<RunningMode, bool>> {
    const bool mirror = std::get<bool>(GetParam());
    /// Where the figure's right lies along the scene's x.
    const float rightwards = mirror ? -1 : 1;

    template <class Solution>
    Solution& Watch(std::function<void(Solution&)> wire = [](Solution&) {}) {
        // The test's own wiring runs first and the parameter's values are written after it, so a
        // wire function cannot override the mode or the mirroring by accident.
        auto& solution = Solve<Solution>(AddCamera(kDemo), [&](Solution& s) {
            wire(s);
            s.runningMode = std::get<RunningMode>(GetParam());
            s.modelSettings.mirror.Set(mirror);
            // The switch is set only where the model settings have one, which lets solutions
            // without segmentation use the same helper.
            if constexpr (requires { s.modelSettings.enableSegmentation; })
                s.modelSettings.enableSegmentation.Set(true);
        });
        phone.RunFor(1);
        return solution;
    }

    void ExpectBody(LandmarkSource<GraphPose>& body) const {
        const auto world = [&](GraphPose point) { return body.Landmarks().Get(0, point).Position; };
        EXPECT_TRUE(body.Landmarks().Events().IsAlive(0));
        // Mirroring negates the world x alone: the shoulder is expected at 0.18 without it and at
        // -0.18 with it, at the same height and depth.
        EXPECT_THAT(world(GraphPose::RIGHT_SHOULDER), test::IsNear(Vec3{0.18f * rightwards, 0.44f, 0}, 0.01f));
        EXPECT_GT(world(GraphPose::NOSE).z, 0.1f);
        EXPECT_GT(world(GraphPose::RIGHT_WRIST).y, 0.5f);
        // The demo take is a front camera's, so the picture is a mirror's.
        const Vec3 seen = body.NormalizedLandmarks().Get(0, GraphPose::RIGHT_WRIST).Position;
        // These bounds do not depend on mirror. Only the world landmarks change sides, while the
        // normalized ones stay where the picture shows them.
        EXPECT_GT(seen.x, 0.6f);
        EXPECT_GT(seen.y, 0.6f);
    }

    void ExpectHands(LandmarkSource<GraphHand>& hands) const {
        // Subtracting landmark 0, the wrist, leaves the shape and direction of the hand, so the
        // checks below do not depend on where the hand is in the world.
        const auto fromWrist = [&](int group, GraphHand point) {
            return hands.Landmarks().Get(group, point).Position - hands.Landmarks().Get(group, 0).Position;
        };
        // Mirroring also swaps the groups of the world hands. With mirror on, the raised hand is
        // in group 0 and 1 - raised gives 1, the lowered one; with it off, the two trade places.
        const int raised = mirror ? kLeft : kRightHand;
        EXPECT_GT(fromWrist(raised, GraphHand::MIDDLE4).y, 0.15f);
        EXPECT_LT(fromWrist(1 - raised, GraphHand::MIDDLE4).y, -0.15f);
        // Multiplying by rightwards undoes the sign change of the mirrored x, so one bound on the
        // palm's direction serves both settings.
        EXPECT_LT((fromWrist(raised, GraphHand::INDEX1) - fromWrist(raised, GraphHand::PINKY1)).x * rightwards, -0.05f);
        EXPECT_GT(fromWrist(1 - raised, GraphHand::THUMB4).z, 0.05f);
        // The normalized wrist is read from kRightHand whatever mirror says, because the swap of
        // groups applies to the world hands and not to these.
        const Vec3 seen = hands.NormalizedLandmarks().Get(kRightHand, GraphHand::WRIST).Position;
        EXPECT_GT(seen.x, 0.6f);
        EXPECT_GT(seen.y, 0.6f);
    }

    static void ExpectMask(ISegmentationDataProvider& masks) {
        const SegmentationData& mask = masks.Get(0, SegmentationType::DEFAULT);
        // The mask holds one value for each pixel of the 80 by 60 picture that AddCamera asks for,
        // 4800 in all. A wrong size ends this function here, before the fixed indices below are
        // used.
        ASSERT_EQ(mask.maskDataReference.value().size(), 80 * 60);
        // Rows are stored one after another, so row 32, column 38 is index 2598. Column 70 of the
        // same row, index 2630, lies beside the figure and must be empty.
        EXPECT_EQ((*mask.maskDataReference)[32 * 80 + 38], 1) << "the chest";
        EXPECT_EQ((*mask.maskDataReference)[32 * 80 + 70], 0);
    }
};

TEST_P(DemoTake, ThePoseSolutionPublishesTheBodyAndItsMaskAndDrawsItOverThePicture) {
    auto& drawer = phone.Add<AnnotationDrawer>();
    auto& solution = Watch<LocalGraphPoseTrackingSolution>(
        [&](LocalGraphPoseTrackingSolution& s) { s._poseLandmarksAnnotationController = drawer; });
    ExpectBody(solution);
    ExpectMask(solution);
    // Mirrored or not, the skeleton lies over the wrist as the picture shows it.
    Overlay drawn;
    // Painting into a 1000 by 1000 rectangle puts a normalized 0.7 at 700, so a landmark
    // multiplied by 1000 can be compared directly with the drawn vertices.
    drawer.Paint({drawn, {}}, {0, 0, 1000, 1000});
    const Vec3 wrist = solution.NormalizedLandmarks().Get(0, GraphPose::RIGHT_WRIST).Position * 1000;
    EXPECT_TRUE(std::ranges::any_of(drawn.Vertices(), [&](auto v) {
        return Distance(v.position, {wrist.x, wrist.y}) < 3;
    }));
    float dot = 0;  // how far the drawing around the wrist reaches from it
    for (const OverlayVertex& v : drawn.Vertices()) {
        // Vertices 5 or more units away are passed over, or the far end of a bone would be taken
        // for the edge of the dot. The largest distance left must still exceed 3.
        if (const float off = Distance(v.position, {wrist.x, wrist.y}); off < 5) dot = std::max(dot, off);
    }
    EXPECT_GT(dot, 3) << "the wrist's dot is some units across, which a phone's screen shows";
}

TEST_P(DemoTake, TheHandsSolutionPublishesEachHandInItsGroup) { ExpectHands(Watch<LocalGraphHandsTrackingSolution>()); }

TEST_P(DemoTake, ThePoseAndHandsSolutionPublishesAll) {
    auto& solution = Watch<LocalGraphHolisticPHTrackingSolution>();
    ExpectBody(solution.Body());
    ExpectHands(solution.Hands());
    ExpectMask(solution);
}

// Two modes times two mirror values give four runs, named Sync, SyncMirrored, Async and
// AsyncMirrored. The names have to differ, since the test framework rejects duplicates.
INSTANTIATE_TEST_SUITE_P(BothModesMirroredAndNot, DemoTake,
                         testing::Combine(testing::Values(RunningMode::Sync, RunningMode::Async), testing::Bool()),
                         [](const auto& run) {
                             const bool sync = std::get<RunningMode>(run.param) == RunningMode::Sync;
                             return std::string(sync ? "Sync" : "Async") +
                                    (std::get<bool>(run.param) ? "Mirrored" : "");
                         });

TEST_F(Graphs, AChangedSettingRestartsTheGraphOnceWhileTheCameraRuns) {
    auto& camera = AddCamera(kDemo);
    auto& solution = Solve<LocalGraphPoseTrackingSolution>(camera);
    phone.RunFor(0.2f);
    // Segmentation has not been turned on yet, so the mask provider is not even ready. The end of
    // this test turns it on and expects the opposite.
    EXPECT_FALSE(static_cast<ISegmentationDataProvider&>(solution).Events().IsReady(0));
    EventRecord events(solution.Landmarks().Events());
    // Clearing the log here matters, because ElementsAre below compares the whole log and would
    // fail on lines from the first start.
    phone.log.clear();

    for (const char* setting : {"Min Detection Confidence", "Min Tracking Confidence", "Perspective Flip", "Mirror"}) {
        EXPECT_TRUE(SettingsManager::HasSetting(fmt::format("LocalGraphPose {}", setting)))
            << "in the menu: " << setting;
    }
    SettingsManager::SetFloat("LocalGraphPose Min Detection Confidence", 0.99f);
    SettingsManager::Apply();
    phone.screen.orientation = ScreenOrientation::Portrait;
    // Applied settings, a turned screen and this direct call all ask for a restart before the
    // phone runs again. The call returns false, and the log below must show a single restart for
    // the three of them.
    EXPECT_FALSE(solution.Restart());
    phone.RunFor(1.5f);
    EXPECT_THAT(phone.log, testing::ElementsAre(
                               "Bodyloom [LocalGraphPoseTrackingSolution]: Restarting with configuration update.",
                               "Bodyloom: Waiting for image source to dispose…", "Bodyloom: Resuming detection."));
    EXPECT_TRUE(camera.Events().IsAlive(0));
    EXPECT_EQ(events.Take(), "Ready0 TimedOut0 Disposed0 Ready0") << "nobody is seen that confidently";

    // No Apply follows this value before the phone runs, so turning the screen is what brings the
    // restart. The figure has to be found again at 0.5, which shows that the new run reads the
    // changed value.
    SettingsManager::SetFloat("LocalGraphPose Min Detection Confidence", 0.5f);
    phone.screen.orientation = ScreenOrientation::LandscapeLeft;
    phone.RunFor(1.2f);
    EXPECT_TRUE(solution.Landmarks().Events().IsAlive(0));

    // The pose graph's own settings restart it too: the mask comes once the menu turns it on.
    SettingsManager::Apply();
    phone.RunFor(1.2f);
    SettingsManager::SetBool("LocalGraphPose Segmentation", true);
    SettingsManager::Apply();
    phone.RunFor(1.5f);
    EXPECT_TRUE(static_cast<ISegmentationDataProvider&>(solution).Events().IsAlive(0));
}

TEST_F(Graphs, TheSolutionFollowsItsCameraAndLeavesItRunningWhenItGoes) {
    auto& camera = AddCamera(kDemo);
    auto& solution = Solve<LocalGraphHolisticPHTrackingSolution>(camera);
    IProviderLifecycle& body = solution.Body().Landmarks().Events();
    // The list's type is written out because the two pointers have different types, from which a
    // plain braced list could not be deduced. Each round checks that the body is alive, gone as
    // soon as the object is switched off, and alive again in the next round or after the loop.
    for (Component* switched : std::initializer_list<Component*>{&camera, &solution}) {
        phone.RunFor(0.2f);
        EXPECT_TRUE(body.IsAlive(0));
        switched->object().SetActive(false);
        EXPECT_TRUE(body.IsDisposed(0));
        switched->object().SetActive(true);
    }
    // Both rounds dispose the body, but only the camera's may log this line, so the count tells a
    // lost source from a solution that was itself switched off.
    EXPECT_EQ(phone.CountLogged("Stopping solution due to source webcam disposal."), 1);
    phone.RunFor(0.2f);
    EXPECT_TRUE(body.IsAlive(0));

    // A setting changed while the camera is off waits for it to come back.
    camera.object().SetActive(false);
    SettingsManager::SetFloat("LocalGraphHolistic Min Detection Confidence", 0.6f);
    SettingsManager::Apply();
    phone.RunFor(1.5f);
    camera.object().SetActive(true);
    phone.RunFor(0.2f);
    EXPECT_TRUE(body.IsAlive(0));
    solution.object().Destroy();
    phone.RunFor(0.2f);
    EXPECT_TRUE(camera.Get(0, 0).IsPlaying());
    EXPECT_FALSE(phone.Logged("not properly disposed"));
}

/// Sees one point that jumps across the picture after the first frame, with no depth.
struct JumpingFinder : PersonFinder {
    // Find is const, so a finder that keeps count needs a mutable member.
    mutable int calls = 0;

    std::optional<Person> Find(const CameraFrame&, const Options&) const override {
        Person person{.confidence = 1};
        // The first call puts the point at x 0.2 and later calls put it at 0.8. The world list is
        // a copy of this one, so a call raises the counter once and both lists hold the same
        // point.
        person.body.normalized = {{calls++ == 0 ? 0.2f : 0.8f, 0.5f, std::nullopt, 1, 1}};
        person.body.world = person.body.normalized;
        return person;
    }
};

TEST(PersonTracker, EasesAJumpOnlyWhenItSmoothsAndLeavesAnAbsentAxisAbsent) {
    // Two calls of Follow take the point from 0.2 to 0.8. Without smoothing the second must give
    // exactly 0.8; with it, x must land between 0.5 and 0.75, which is from half to about nine
    // tenths of the 0.6 jump. The y is 0.5 both times and stays there, and the missing z must not
    // turn into a number.
    for (const bool smooth : {false, true}) {
        PersonTracker tracker(std::make_shared<JumpingFinder>(), {.smoothLandmarks = smooth});
        tracker.Follow({});
        const std::optional<Person>& person = tracker.Follow({});
        ASSERT_TRUE(person);
        for (const GraphLandmark& point : {person->body.normalized[0], person->body.world[0]}) {
            if (smooth) {
                EXPECT_GT(*point.x, 0.5f) << "most of the way to where it is seen now";
                EXPECT_LT(*point.x, 0.75f);
            } else {
                EXPECT_EQ(*point.x, 0.8f);
            }
            EXPECT_EQ(*point.y, 0.5f);
            EXPECT_FALSE(point.z);
        }
    }
}

TEST(GraphRunner, ARestartedRunHandsOnOnlyItsOwnResults) {
    PoseGraph graph;
    // One finder serves all runs of this test, so its answers tell them apart: the first run's
    // frame gives x 0.2 and frames after it give 0.8.
    graph.finder = std::make_shared<JumpingFinder>();
    TextureFramePool pool;
    graph.StartRun();
    graph.AddTextureFrameToInputStream(pool.TryTake());
    // Waiting for the graph to be idle makes sure the result is finished and untaken when Stop is
    // called; otherwise the check after the restart could pass merely because nothing had been
    // found yet.
    graph.WaitUntilIdle();
    // A setting changed while that frame's result waited to be taken.
    graph.Stop();
    graph.StartRun();
    EXPECT_FALSE(graph.TakeNext()) << "what the stopped run saw, shown after the restart";

    graph.AddTextureFrameToInputStream(pool.TryTake());
    graph.WaitUntilIdle();
    const std::optional<PoseResult> seen = graph.TakeNext();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->pose.normalized.at(0).x, 0.8f) << "the new run's frame";

    // A run that was listened to, then stopped: the next run, with nobody listening, keeps its results to be taken.
    int heard = 0;
    graph.Subscribe([&](const PoseResult&) { ++heard; });
    graph.AddTextureFrameToInputStream(pool.TryTake());
    graph.WaitUntilIdle();
    EXPECT_EQ(heard, 1);
    graph.Stop();
    graph.StartRun();
    graph.AddTextureFrameToInputStream(pool.TryTake());
    graph.WaitUntilIdle();
    EXPECT_EQ(heard, 1) << "the stopped run's listener heard the new run";
    EXPECT_TRUE(graph.TakeNext());
    graph.Stop();
}

TEST(Sketch, APoseIsDrawnAsItsBonesWithADotOnEachJoint) {
    // A figure whose every landmark lies at a place of its own, so that each line's ends say which ones it joins.
    LandmarkList figure(33);
    // Landmark i lies at x = 0.02 * i, so landmark 11 is at 0.22 and 0.22 / 0.02 leads back to 11.
    // Rounding in joint absorbs the small error of the float division.
    for (std::size_t i = 0; i < figure.size(); ++i) figure[i] = {0.02f * i, 0.5f, 0, 1, 1};
    const auto joint = [&](Vec2 at) { return static_cast<int>(std::lround(at.x / 0.02f)); };
    std::set<std::pair<int, int>> bones;
    std::set<int> dots;
    Sketch sketch;
    for (const Sketch::Line& line : sketch.AddPose(figure).lines) {
        // Ordering the two ends makes a bone drawn from 13 to 11 equal to one drawn from 11 to 13.
        // A line whose ends are the same joint is how a dot appears.
        const auto [from, to] = std::minmax({joint(line.from), joint(line.to)});
        if (from == to) {
            dots.insert(from);
        } else {
            bones.emplace(from, to);
        }
    }
    const std::set<std::pair<int, int>> skeleton{
        {11, 12}, {23, 24},                                                    // across the shoulders and the hips
        {15, 19}, {13, 15}, {11, 13}, {11, 23}, {23, 25}, {25, 27}, {27, 31},  // the left side, hand to foot
        {16, 20}, {14, 16}, {12, 14}, {12, 24}, {24, 26}, {26, 28}, {28, 32},  // the right side
    };
    EXPECT_EQ(bones, skeleton);
    // These sixteen joints are exactly the ends of the bones above, so a landmark that no bone
    // touches, such as those of the face, gets no dot.
    EXPECT_EQ(dots, (std::set<int>{11, 12, 13, 14, 15, 16, 19, 20, 23, 24, 25, 26, 27, 28, 31, 32}));
}

/// The shipped finder, with a count of its calls and a note of their thread.
struct WatchedFinder : DemoTakeFinder {
    // The search may run on another thread while the test reads these members, so both are atomic.
    mutable std::atomic<int> calls = 0;
    mutable std::atomic<std::thread::id> thread;

    std::optional<Person> Find(const CameraFrame& frame, const Options& options) const override {
        // The thread is stored before the count goes up, so a test that has seen a count above
        // zero also sees a thread that was set.
        thread = std::this_thread::get_id();
        ++calls;
        return DemoTakeFinder::Find(frame, options);
    }
};

TEST_F(Graphs, AnyOtherCameraIsSearchedOnAnotherThreadAndShowsNobody) {
    const auto finder = std::make_shared<WatchedFinder>();
    auto& solution =
        Solve<LocalGraphPoseTrackingSolution>(AddCamera(kBlank), [&](auto& s) { s.graphRunner.finder = finder; });
    // The search keeps its own pace here, so the test waits for the count instead of a number of
    // frames. ASSERT ends the test if the count is not reached, since the checks below would then
    // mean little.
    ASSERT_TRUE(AwaitThreads(phone, [&] { return finder->calls > 10; }));
    EXPECT_NE(finder->thread, std::this_thread::get_id());
    EXPECT_TRUE(solution.Landmarks().Events().IsReady(0));
    EXPECT_FALSE(solution.Landmarks().Events().IsAlive(0));
}

/// The shipped finder, whose mask of the figure is blank on every other frame, as if it had stepped aside.
struct BlinkingFinder : DemoTakeFinder {
    mutable std::atomic<int> calls = 0;

    std::optional<Person> Find(const CameraFrame& frame, const Options& options) const override {
        auto person = DemoTakeFinder::Find(frame, options);
        // The counter comes last in the condition, so a frame without a person or a mask does not
        // advance it. Among the masks that do arrive, the second, fourth and so on are blanked.
        if (person && person->mask && ++calls % 2 == 0) std::ranges::fill(person->mask->values, 0.0f);
        return person;
    }
};

TEST_F(Graphs, AMaskShowsWhereTheFigureIsNowAndNoTrailOfWhereItWas) {
    const auto finder = std::make_shared<BlinkingFinder>();
    auto& solution = Solve<LocalGraphPoseTrackingSolution>(AddCamera(kDemo), [&](auto& s) {
        s.graphRunner.finder = finder;
        s.runningMode = RunningMode::Sync;
        s.modelSettings.enableSegmentation.Set(true);
    });
    auto& masks = static_cast<ISegmentationDataProvider&>(solution);
    std::set<float> chest;
    phone.RunFor(0.2f);
    // Ten frames are sampled one at a time at the pixel in row 32, column 38. Full and blank masks
    // alternate, so the set must end up with 0 and 1 only; a blend of two neighbouring masks would
    // add a value in between.
    for (int frame = 0; frame < 10; ++frame) {
        phone.RunFrames(1);
        if (masks.Events().IsAlive(0)) chest.insert(masks.Get(0, 0).maskDataReference.value().at(32 * 80 + 38));
    }
    EXPECT_EQ(chest, (std::set<float>{0, 1})) << "the mask is the picture's own, not eased from the one before";
}

struct Consumer : Component, LifecycleEvents {
    int GroupSize() const override { return 1; }
    bool IsReady(int) const override { return true; }
    bool IsDisposed(int) const override { return false; }
    bool IsAlive(int) const override { return true; }
};

TEST_F(Graphs, AConsumerPacesTheFramesAndAHandIsPublishedOnceItHasKeptItsPlace) {
    auto& consumer = phone.Add<Consumer>();
    auto& drawer = phone.Add<AnnotationDrawer>();
    auto& palms = phone.Add<AnnotationDrawer>();
    const auto finder = std::make_shared<WatchedFinder>();
    auto& solution = Solve<LocalGraphHandsTrackingSolution>(AddCamera(kDemo), [&](auto& s) {
        s.waitForLifecycle.Set(consumer.object());
        s.graphRunner.finder = finder;
        s._handLandmarksAnnotationController = drawer;
        s._palmDetectionsAnnotationController = palms;
    });
    // The left hand is found at index 0, which a fresh stabiliser expects; the right one takes a frame more.
    for (int frame = 1; frame <= 4; ++frame, consumer.OnUpdated().Fire(0)) {
        phone.RunFrames(10);
        EXPECT_EQ(finder->calls, frame);
        EXPECT_EQ(solution.Landmarks().Events().IsAlive(kLeft), frame >= 3);
        EXPECT_EQ(solution.Landmarks().Events().IsAlive(kRightHand), frame >= 4);
    }

    Overlay drawn;
    drawer.Paint({drawn, {}}, {0, 0, 1000, 1000});
    const Vec3 wrist = solution.NormalizedLandmarks().Get(kRightHand, 0).Position * 1000;
    EXPECT_TRUE(std::ranges::any_of(drawn.Vertices(), [&](auto v) {
        return Distance(v.position, {wrist.x, wrist.y}) < 3;
    }));
    // Each palm is boxed, the wrist on its edge.
    Overlay boxes;
    palms.Paint({boxes, {}}, {0, 0, 1000, 1000});
    ASSERT_FALSE(boxes.Vertices().empty());
    // The rectangle is built from the smallest and largest x and y of all drawn vertices, with y
    // growing downwards, so minmax over y gives the top first. The vertices must not be empty,
    // which the ASSERT above ensures.
    const auto [left, right] = std::ranges::minmax(boxes.Vertices(), {}, [](auto v) { return v.position.x; });
    const auto [top, bottom] = std::ranges::minmax(boxes.Vertices(), {}, [](auto v) { return v.position.y; });
    EXPECT_TRUE(
        Rect(left.position.x, top.position.y, right.position.x - left.position.x, bottom.position.y - top.position.y)
            .Contains({wrist.x, wrist.y}));
}

/// Shows the figure's right hand only, until told to show its left hand only.
struct OneHandFinder : DemoTakeFinder {
    // The test flips this while searches may be running on another thread, hence the atomic.
    mutable std::atomic<bool> left = false;

    std::optional<Person> Find(const CameraFrame& frame, const Options& options) const override {
        auto person = DemoTakeFinder::Find(frame, options);
        // The hand that is not wanted is emptied: with left set, the right hand is cleared and the
        // left one remains.
        if (person) (left ? person->rightHand : person->leftHand) = {};
        return person;
    }
};

TEST_F(Graphs, AHandThatLeavesThePictureIsNoLongerPublished) {
    const auto finder = std::make_shared<OneHandFinder>();
    auto& solution =
        Solve<LocalGraphHandsTrackingSolution>(AddCamera(kDemo), [&](auto& s) { s.graphRunner.finder = finder; });
    const IProviderLifecycle& hands = solution.Landmarks().Events();
    phone.RunFor(0.5f);
    EXPECT_TRUE(hands.IsAlive(kRightHand));
    // Each hand in turn takes the place of the other, first in the list.
    for (const bool left : {true, false}) {
        const int gone = left ? kRightHand : kLeft;
        // The position is read before the finder is switched. It must be unchanged 1.5 seconds
        // later, so the hand that takes the first place in the list may not write its points into
        // the group of the one that left.
        const Vec3 lastSeen = solution.NormalizedLandmarks().Get(gone, GraphHand::WRIST).Position;
        finder->left = left;
        phone.RunFor(1.5f);
        EXPECT_EQ(hands.IsAlive(kLeft), left);
        EXPECT_EQ(hands.IsAlive(kRightHand), !left);
        EXPECT_EQ(solution.NormalizedLandmarks().Get(gone, GraphHand::WRIST).Position, lastSeen) << left;
    }
}

TEST_F(Graphs, AbsentCoordinatesAreZeroAndOnlyTheWorldBodyOutlastsATimeOut) {
    auto& owner = phone.Add<PoseFeed>();
    LocalGraphPoseLandmarkAdapter world(owner, owner, 1);
    LocalGraphPoseNormalizedLandmarkAdapter seen(owner, 1);
    world.ReadyAll();
    seen.ReadyAll();
    // The y is missing on purpose. After the time out the world adapter must give (-0.25, 0, -0.5)
    // with 0.75 and 1 kept, as it negates x and z. The normalized adapter keeps the signs, giving
    // (0.25, 0, 0.5), but its last two values fall to 0.
    const LandmarkList list{{0.25f, std::nullopt, 0.5f, 0.75f, 1}};
    world.Push(0, list);
    seen.Push(0, list);
    // This run is long enough for the pushed landmarks to time out, which is what separates the
    // two results below.
    phone.RunFor(1.1f);
    EXPECT_EQ(world.Get(0, 0), (Landmark{{-0.25f, 0, -0.5f}, 0.75f, 1}));
    EXPECT_EQ(seen.Get(0, 0), (NormalizedLandmark{{0.25f, 0, 0.5f}, 0, 0}));
}

TEST_F(Graphs, AMaskIsClampedAndFlippedAndOneOfAnotherSizeIsDropped) {
    auto& camera = AddCamera(kBlank);
    phone.RunFrames(4);
    LocalGraphImageSource source;
    source.Hook(camera.Get(0, 0));
    source.isHorizontallyFlipped = true;
    LocalGraphSegementationDataAdapter masks(1, camera, source);
    masks.ReadyAll();
    MaskImage image{32, 32, std::vector<float>(32 * 32)};
    // Index 32 is row 1, column 0 of a picture 32 wide. The horizontal flip moves it to column 31
    // of that row, index 1 * 32 + 31 = 63, and the clamp brings the 2 down to 1.
    image.values[32] = 2;
    masks.Update(0, image);
    // A 64 by 16 mask also has 1024 values, so a check of the length alone would let it in; the
    // width and height have to be compared. Being all zero, it would erase the 1 checked below if
    // it were accepted.
    masks.Update(0, {64, 16, std::vector<float>(32 * 32)});
    EXPECT_EQ(masks.Get(0, 0).maskDataReference->at(63), 1);
    EXPECT_TRUE(phone.Logged("Dropped a mask of 64x16: its buffer is 32x32."));
}

using GraphHandsFeed = Feed<GraphHand, 2>;

TEST_F(BodyTest, GraphContainersConvertWhatTheyAreGivenAndMarkOnlyALostHandUnseen) {
    auto& feed = phone.Add<GraphHandsFeed>();
    auto& hands = phone.Add<LivingGraphHandAdapter>([&](auto& c) { c.landmarkProvider.Set(feed.object()); });
    auto& bodyFeed = phone.Add<Feed<GraphPose, 1>>();
    auto& body = phone.Add<LivingGraphPoseAdapter>([&](auto& c) { c.landmarkProvider.Set(bodyFeed.object()); });
    // Only landmarkProvider is wired, so the normalized side is expected to have no lifecycle to
    // offer.
    EXPECT_EQ(hands.NormalizedLandmarks().Lifecycle(), nullptr);
    feed.PushAllAt(kUp, kRightHand);
    bodyFeed.PushAllAt(kUp);
    EXPECT_EQ(hands.Landmarks().Get(kRightHand, HandLandmarks::PINKY4), (Landmark{kUp, 1, 1}));
    phone.RunFor(1.1f);
    // The position survives the time out and only the two values after it drop to 0, so a lost
    // hand stays where it was last seen but is marked as unseen.
    EXPECT_EQ(hands.Landmarks().Get(kRightHand, HandLandmarks::PINKY4), (Landmark{kUp, 0, 0}));
    EXPECT_EQ(body.Landmarks().Get(0, PoseLandmarks::RIGHT_FOOT), (Landmark{kUp, 1, 1})) << "a body stays as it was";

    // The record is made before the container is destroyed, and the frame run afterwards gives the
    // destruction time to be carried out.
    EventRecord lost(body.Landmarks().Events());
    body.object().Destroy();
    phone.RunFrames();
    EXPECT_EQ(lost.Take(), "Ready0 Disposed0") << "a container that goes tells those that follow it";
}

TEST_F(BodyTest, ThePalmFlipCheckRejectsSuddenTurnsAndFingersBentBackwards) {
    auto& feed = phone.Add<GraphHandsFeed>();
    const auto adapter = CreateProxy<GraphHandHolisticLandmarkAdapter>(2, &feed.Landmarks(), true);
    const struct {
        float roll, fingerLift;
        bool passes;
        float spread = 1;  ///< 0 folds the hand into one point, which has no palm to turn
    } steps[] = {{0, 0, false},   {0, 0, true},   {0, 0, false, 0}, {60, 0, false},     {60, 0, true},
                 {115, 0, false}, {170, 0, true}, {225, 0, false},  {225, 0.05f, false}};
    float stamp = 0;
    for (const auto& step : steps) {
        GraphHandsFeed::Points hand{};
        const Quat roll = Quat::Euler(0, 0, step.roll);
        hand[static_cast<int>(GraphHand::INDEX1)] = roll * Vec3{-0.03f, 0, 0.1f} * step.spread;
        hand[static_cast<int>(GraphHand::RING1)] = roll * Vec3{0.03f, 0, 0.1f} * step.spread;
        hand[static_cast<int>(GraphHand::RING2)] = roll * Vec3{0.03f, step.fingerLift, 0.15f} * step.spread;
        // Each hand carries its own number, 1 to 9, in its last landmark. The adapter shows that
        // number only if this hand got through, as a refused one leaves a different value in
        // place. It is written after the scaling, so folding the hand does not erase it.
        hand.back().x = ++stamp;
        feed.Push(hand, kRightHand);
        EXPECT_EQ(adapter->Get(kRightHand, HandLandmarks::PINKY4).Position.x == stamp, step.passes) << "step " << stamp;
    }
}

}  // namespace
}  // namespace tk::body
