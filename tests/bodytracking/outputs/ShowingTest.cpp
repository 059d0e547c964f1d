/*
 * Checks what is shown to the user: drawn landmarks, camera pictures, masks and the example
 * behaviours. The earlier tests add one display to a bare scene, feed it made-up landmarks or the
 * demo take and read back the objects it created. The later ones load a shipped scene, let the
 * take play for a set time and look at positions, textures, painted vertices and the log. Because
 * the take is timed, the lengths of the runs matter and cannot be changed one by one.
 */
#include "bodytracking/Feed.h"
#include "bodytracking/outputs/examples/FollowAvatarControllerExample.h"
#include "bodytracking/outputs/examples/LandmarkExamples.h"
#include "bodytracking/outputs/examples/SettingExamples.h"
#include "bodytracking/outputs/visualizers/LandmarkVisualizer.h"
#include "bodytracking/outputs/visualizers/PictureVisualizers.h"
#include "bodytracking/outputs/visualizers/SceneHelpers.h"
#include "bodytracking/sources/Filming.h"
#include "bodytracking/sources/camera/EngineWebCamBackend.h"
#include "bodytracking/sources/local/LocalGraphSolutions.h"
#include "platform/device/Files.h"
#include "platform/render/Overlay.h"
#include "platform/ui/Canvas.h"
#include "scenes/Scenes.h"

namespace tk::body {
namespace {

/// Plain dots and lines 0.02 wide, so that what a visualizer draws can be read back.
template <class Visualizer>
void DrawPlainly(Visualizer& v) {
    // Each template is a function that builds one object in the scene for a landmark or a line.
    // DrawPlainly is called while the visualizer is being set up, so they are in place before the
    // first drawing.
    v.landmarkTemplate = [](Scene& scene) -> SceneObject& { return scene.Create("").Add<LandmarkVisual>().object(); };
    v.landmarkEdgeTemplate = [](Scene& scene) -> SceneObject& {
        auto& edge = scene.Create("").Add<LandmarkLine>();
        // The edge does not look for its renderer; it has to be given the one on its own object.
        edge.line = edge.object().Add<LineRenderer>();
        edge.line->startWidth = edge.line->endWidth = 0.02f;
        return edge.object();
    };
}

using test::IsNear;

TEST_F(BodyTest, AVisualizerDrawsChainsColouredByPresenceAndCleansUpAfterItself) {
    auto& feed = phone.Add<PoseFeed>();
    Transform& ground = phone.scene.Create("Ground", {3, 0, 0}).transform;
    auto& visualizer = phone.Add<PoseLandmarkVisualizer>([&](PoseLandmarkVisualizer& v) {
        v.provider.Set(feed.object());
        DrawPlainly(v);
        v.visualizationMode = LandmarkVisualizationMode::Presense;
        v.hideHandLandmarks = true;
        v.optionalGroundTransform = ground;
    });
    // Set before the push, since the pushed landmarks carry this value.
    feed.presence = 0.25f;
    feed.PushAllAt(-kUp);
    phone.Step(0.1);

    const SceneObject& root = main.GENERATED();
    // Far fewer than the 33 landmarks of a body: those of the hands are hidden, the wrists among
    // them.
    EXPECT_EQ(root.GetAllInChildren<LandmarkVisual>().size(), 14);
    EXPECT_EQ(root.FindChild("LEFT_WRIST"), nullptr);
    EXPECT_EQ(root.FindChild("LEFT_KNEE")->transform.Position(), -kUp);
    const LineRenderer& leg = *root.FindChild("6")->Get<LineRenderer>();
    EXPECT_EQ(leg.points, std::vector(6, -kUp));
    EXPECT_FLOAT_EQ(leg.startWidth, 0.02f) << "a line is as wide as its template";
    // The colour keys of a line through six points lie at i / 6, so the last one is at 5 / 6 and
    // not at 1.
    EXPECT_FLOAT_EQ(leg.gradient->colorKeys.back().time, 5 / 6.0f);
    // Only the height of the ground changes; it keeps its own x of 3.
    EXPECT_THAT(ground.Position(), IsNear(Vec3{3, -0.12f, 0}, 1e-5f));
    // A joint seen a quarter of the way is drawn three quarters of the way to the colour of what it lacks.
    for (const auto& [mode, colour] : {std::pair{LandmarkVisualizationMode::Presense, Color{0.75f, 0, 0.25f, 1}},
                                       {LandmarkVisualizationMode::Visibility, Color{0.75f, 0.75f, 1, 1}},
                                       {LandmarkVisualizationMode::Normal, Color{0, 0, 1, 1}}}) {
        visualizer.visualizationMode = mode;
        phone.Step(0.1);
        // The plain colour is blue. A presence of 0.25 mixes a quarter of it with three quarters
        // of red, giving (0.75, 0, 0.25), or of white for visibility, giving (0.75, 0.75, 1).
        // `leg` is the same object throughout, so a change of mode recolours the lines already
        // there, without a new push.
        EXPECT_EQ(leg.gradient->Evaluate(0.5f), colour) << static_cast<int>(mode);
    }

    visualizer.object().Destroy();
    phone.RunFrames();
    EXPECT_TRUE(root.Children().empty());
}

TEST_F(BodyTest, AHandsLinesJoinEveryJoint) {
    auto& feed = phone.Add<HandsFeed>();
    auto& visualizer = phone.Add<HandLandmarkVisualizer>([&](HandLandmarkVisualizer& v) {
        v.provider.Set(feed.object());
        DrawPlainly(v);
    });
    HandsFeed::Points points;
    // Each joint gets its own number as x, so the x values found on the lines tell which joints
    // they pass through.
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = kRight * static_cast<float>(i);
    feed.Push(points);
    phone.Step(0.1);

    std::set<float> joined;
    for (const LineRenderer* line : main.GENERATED().GetAllInChildren<LineRenderer>()) {
        for (const Vec3 point : line->points) joined.insert(point.x);
    }
    EXPECT_EQ(joined.size(), points.size()) << "every joint of the hand is on a line";
    visualizer.object().Destroy();
}

TEST_F(BodyTest, DisplaysWithSomethingMissingSaySoOnce) {
    phone.Add<HandLandmarkVisualizer>();
    phone.Add<ImageFrameVisualizer2D>();
    phone.Add<SegmentationVisualizer2D>();
    phone.RunFrames(5);
    // Three displays with no source run for five frames and log three errors in all, one each, not
    // one per frame.
    EXPECT_EQ(phone.CountLogged("error: "), 3);
}

/// Finds the figure of the demo take until told that it has gone.
struct LeavingFinder : DemoTakeFinder {
    // Atomic, so that the test can change it while Find is running on another thread.
    mutable std::atomic<bool> gone = false;

    std::optional<Person> Find(const CameraFrame& frame, const Options& options) const override {
        return gone ? std::nullopt : DemoTakeFinder::Find(frame, options);
    }
};

TEST_F(Filming, TheMaskOnScreenEmptiesOnceNobodyIsSeen) {
    const auto finder = std::make_shared<LeavingFinder>();
    auto& solution = phone.Add<LocalGraphPoseTrackingSolution>([&](auto& s) {
        s.imageFrameProvider.Set(AddCamera(kDemo).object());
        s.graphRunner.finder = finder;
        s.modelSettings.enableSegmentation.Set(true);
    });
    auto& buffers =
        phone.Add<SegmentationUploader>([&](auto& u) { u.segmentationDataProvider.Set(solution.object()); });
    // Binds the mask to a fresh material and adds up its values, so 0 means that no part of the
    // picture is covered.
    const auto covered = [&] {
        Material material;
        buffers.Get(0, SegmentationType::DEFAULT).SetMaterialBuffer(material, "Mask");
        float sum = 0;
        for (const float value : material.buffers.at("Mask")->Values()) sum += value;
        return sum;
    };
    phone.RunFor(0.5f);
    EXPECT_GT(covered(), 100);
    finder->gone = true;
    // The wait is longer than the first one, to give the solution time to lose the person. The
    // mask then has to be exactly empty, not just smaller.
    phone.RunFor(1.5f);
    EXPECT_EQ(covered(), 0);
}

TEST_F(BodyTest, FlatFiguresMoveFromWhereTheyStarted) {
    auto& pose = phone.Add<PoseFeed>();
    auto& hands = phone.Add<HandsFeed>();
    auto& figure =
        phone.Add<Example2DAvatarController>([&](auto& c) { c.normalizedLandmarkProvider.Set(pose.object()); });
    auto& gloves = phone.Add<Example2DHandsController>([&](Example2DHandsController& c) {
        c.normalizedLandmarkProvider.Set(hands.object());
        c.leftHandParent = phone.scene.Create("Left", -kRight).transform;
        c.rightHandParent = phone.scene.Create("Right", kRight).transform;
    });
    pose.PushAllAt({0.6f, 0.5f, 9});
    hands.PushAllAt({0.5f, 0.75f, 0}, 0);
    hands.PushAllAt({0.1f, 0.5f, 0}, 1);
    phone.RunFrames(2);
    // The landmark is 0.1 from the middle in x, which moves the figure by 0.1 * 2.5 = 0.25 the
    // other way. Its depth of 9 has no effect.
    EXPECT_THAT(figure.transform().Position(), IsNear(kRight * -0.25f, 1e-5f));
    // The left hand's landmark is in the middle in x and 0.25 off in y, so the hand keeps its
    // starting x of -1 and rises by 0.25.
    EXPECT_THAT(gloves.leftHandParent->Position(), IsNear(Vec3{-1, 0.25f, 0}, 1e-5f));
    // 0.4 from the middle gives 0.4 * 2.5 = 1, added to the starting x of 1.
    EXPECT_THAT(gloves.rightHandParent->Position(), IsNear(kRight * 2, 1e-5f));
}

TEST_F(BodyTest, TheNoseReaderSaysWhereTheNoseIsAndWhenItIsGone) {
    auto& pose = phone.Add<PoseFeed>();
    phone.Add<PoseSolutionUseExample>([&](PoseSolutionUseExample& e) {
        e.landmarkProvider.Set(pose.object());
        e.normalizedLandmarkProvider.Set(pose.object());
    });
    // The feed updates its world landmarks first, so the reader sees each picture one update late.
    for (int i = 0; i < 2; ++i) pose.PushAllAt({0.25f, 0.5f, 0});
    phone.log.clear();
    pose.PushAllAt({0.25f, 0.5f, 0});
    EXPECT_THAT(phone.log, testing::Contains(testing::EndsWith("(0.25, 0.50, 0.00)")));
    EXPECT_FALSE(phone.Logged("The nose is no longer present!"));
    // Again two pushes follow, as the reader lags by one: the first still shows it the old
    // presence.
    pose.presence = 0;
    for (int i = 0; i < 2; ++i) pose.PushAllAt({0.25f, 0.5f, 0});
    EXPECT_TRUE(phone.Logged("The nose is no longer present!"));
    // Nothing is pushed during this time. After about a second without landmarks the reader
    // declares them lost.
    phone.RunFor(1.1f);
    EXPECT_TRUE(phone.Logged("Lost landmarks"));
}

/// Paints the canvas of `image` and checks that its picture is drawn whole across a card, as a mirror shows it or
/// as it was taken.
void ExpectDrawnWhole(const RawImage& image, bool mirrored) {
    Overlay drawn;
    image.object().GetInParents<Canvas>()->Paint(drawn);
    // The batch is recognised by the image's texture. If there is none, the assertion below leaves
    // the function before the end iterator is used.
    const auto picture = std::ranges::find(drawn.Batches(), image.texture, &Overlay::Batch::texture);
    ASSERT_NE(picture, drawn.Batches().end());
    const auto corners = std::span(drawn.Vertices()).subspan(picture->first, picture->count);
    const auto [left, right] = std::ranges::minmax_element(corners, {}, [](const auto& v) { return v.position.x; });
    const auto [bottom, top] = std::ranges::minmax_element(corners, {}, [](const auto& v) { return v.position.y; });
    EXPECT_GT(top->position.y - bottom->position.y, 100);
    EXPECT_GT(right->position.x - left->position.x, 100);
    // Across a whole picture u runs from 0 to 1, or from 1 to 0 in a mirror, so the difference is
    // 1 or -1. A picture cropped to 0.1 to 0.9 would give 0.8 and fail.
    EXPECT_NEAR(right->uv.x - left->uv.x, mirrored ? -1 : 1, 1e-4f);
    EXPECT_NEAR(top->uv.y - bottom->uv.y, 1, 1e-4f);
}

struct ExamplesScene : testing::Test {
    test::Phone phone{{.scenes = scenes::AllScenes()}};

    ExamplesScene() { phone.LoadSceneNow("BodyExamples"); }
    Vec3 Where(std::string_view name) const { return Ref(phone.scene.FindByName(name))->transform.Position(); }
};

TEST_F(ExamplesScene, EveryFollowerMovesAndTheNewcomerArrivesOnceAfterTwoSeconds) {
    const Vec3 placed = Camera::Main()->transform().Position();
    // Stops just short of the two seconds after which the newcomer appears.
    phone.RunFor(1.9f);
    EXPECT_FALSE(phone.scene.FindByName("Newcomer"));
    std::map<std::string, Vec3> before;
    for (const char* toy :
         {"Crown", "Butterfly", "NOSE", "Balloon", "Ladybird", "Owl", "LeftBird", "RightBird", "Twin"}) {
        before[toy] = Where(toy);
    }
    const Vec3 eye = Camera::Main()->transform().Position();
    // Brings the time to 3.6 s, past the newcomer's arrival and into the performer's first squat,
    // so everything that follows the person has moved.
    phone.RunFor(1.7f);
    for (const auto& [toy, place] : before) EXPECT_GT(Distance(Where(toy), place), 0.05f) << toy;
    EXPECT_GT(Distance(Camera::Main()->transform().Position(), eye), 0.005f);
    EXPECT_LT(Distance(Camera::Main()->transform().Position(), placed), 0.1f) << "it sways about where it stood";
    EXPECT_LT(Where("Newcomer").y, -0.05f) << "it squats with the others";
    // A newcomer that arrived twice would make three.
    EXPECT_EQ(phone.scene.FindAll<AvatarSkeleton>().size(), 2);

    const TexturePtr shadow = phone.scene.Find<SegmentationTextureExample>()->material->texture;
    ASSERT_TRUE(shadow);
    // A point near the middle of the picture lies on the person and is opaque; one near the corner
    // is background and clear.
    EXPECT_EQ(shadow->Sample({0.48f, 0.45f}).a, 1);
    EXPECT_EQ(shadow->Sample({0.9f, 0.9f}).a, 0);
    EXPECT_FALSE(phone.Logged("error: "));
}

TEST_F(ExamplesScene, FreezeHoldsTheJugglersToysStillUntilItIsPressedAgain) {
    // How far a toy goes, frame by frame.
    const auto travel = [&](std::string_view toy, float seconds) {
        float path = 0;
        // Distances are added up frame by frame at 60 frames a second, so a toy that moves away
        // and comes back still counts as having moved.
        for (int frame = 0; frame < RoundToInt(60 * seconds); ++frame) {
            const Vec3 was = Where(toy);
            phone.RunFrames(1);
            path += Distance(Where(toy), was);
        }
        return path;
    };
    // The performer of the demo take stands still but for two squats, from 2.6 s and from 4.1 s.
    phone.RunFor(2.5f);
    SceneEvent& freeze = Ref(phone.scene.FindByName("Freeze"))->Get<Button>()->onClick;
    freeze.Fire();
    // A short pause before measuring, so that movement left over from before the freeze is not
    // counted.
    phone.RunFor(0.1f);
    // Runs from 2.6 s to 3.7 s, over the first squat, which would carry the nose along if the
    // freeze did not hold.
    EXPECT_LT(travel("NOSE", 1.1f), 0.005f);
    freeze.Fire();
    // From 3.7 s to 5 s, which takes in the second squat.
    EXPECT_GT(travel("NOSE", 1.3f), 0.2f);
}

TEST_F(ExamplesScene, TheFollowerStandsOnThePersonAtTheirSizeAndStaysWhenTheyAreGone) {
    phone.RunFor(1.5f);
    auto& follow = *phone.scene.Find<FollowAvatarControllerExample>();
    // Drops the depth, so that the character and the landmark are compared only by where they
    // appear on the screen, to within 8 pixels.
    const auto onScreen = [&](Vec3 point) {
        const Vec3 pixel = follow.camera->WorldToScreen(point);
        return Vec2{pixel.x, pixel.y};
    };
    // In the mirror, the character's left stands on the person's right.
    for (const auto& [bone, landmark] : {std::pair(HumanoidBone::LeftUpperArm, PoseLandmarks::RIGHT_SHOULDER),
                                         std::pair(HumanoidBone::RightLowerLeg, PoseLandmarks::LEFT_KNEE)}) {
        EXPECT_THAT(onScreen(follow.skeleton->GetTransform(bone)->Position()),
                    IsNear(onScreen(follow.NormalizedToWorld(follow.landmarkProvider.Get(0, landmark).Position)), 8));
    }

    const Vec3 corner = follow.NormalizedToWorld({0, 0, 0});
    // Half a turn swaps the two ends of an edge of the card: what is now at -1 lies where 0 was
    // before. The conversion therefore has to take account of the card's rotation.
    follow.screenRectTransform->transform().Rotate({0, 0, 180});
    EXPECT_THAT(follow.NormalizedToWorld({-1, 0, 0}), IsNear(corner, 1e-3f));

    // Visibility does not go above 1, so with a cutoff of 2 every landmark counts as unseen.
    follow.visibilityCutoff = 2;
    const Vec3 place = Where("Twin");
    phone.RunFor(0.5f);
    EXPECT_EQ(Where("Twin"), place);
}

TEST_F(ExamplesScene, TheStatueTakesThePuppetsWholePose) {
    phone.RunFor(1.5f);
    auto& helper = *phone.scene.Find<CopyPoseHelper>();
    // The flag asks for the copy, and OnValidate carries it out.
    helper.copy = true;
    helper.OnValidate();
    // A part is found by its name, so that only the names that the puppet uses once say where a part went.
    std::map<std::string, int> uses;
    // A std::function and not a plain lambda, because it has to call itself by name.
    const std::function<void(const SceneObject&)> count = [&](const SceneObject& part) {
        ++uses[part.name];
        for (const SceneObject* child : part.Children()) count(*child);
    };
    count(helper.source->object());
    int copied = 0;
    const std::function<void(const SceneObject&)> compare = [&](const SceneObject& part) {
        const SceneObject* twin = helper.destination->object().FindChild(part.name);
        if (twin && uses[part.name] == 1) {
            // Local rotations and positions are compared, as the statue stands at another place
            // than the puppet.
            EXPECT_LT(Angle(twin->transform.LocalRotation(), part.transform.LocalRotation()), 0.01f) << part.name;
            EXPECT_THAT(twin->transform.LocalPosition(), IsNear(part.transform.LocalPosition(), 1e-4f)) << part.name;
            ++copied;
        }
        for (const SceneObject* child : part.Children()) compare(*child);
    };
    compare(helper.source->object());
    EXPECT_GT(copied, 10);
}

TEST_F(ExamplesScene, SettingExamplesReportChangesAndTheDisplaysEmptyWithTheCamera) {
    const auto& mask = *phone.scene.Find<SegmentationVisualizer2D>();
    EXPECT_FALSE(mask.image->IsEnabled()) << "the mask's card is empty until there is a mask";
    phone.RunFor(0.3f);
    EXPECT_TRUE(SettingsManager::GetBool("LocalGraphPose Perspective Flip", false));
    // What an example says stands on its line of the board.
    const auto shown = [](const Example* example) { return Ref(example)->display->text; };
    EXPECT_EQ(shown(phone.scene.Find<ChangeGameSettingExample>()), "Set Apples successfully");
    SettingsManager::SetFloat("Pears", 2.5f);
    // 2.5 is rounded to the even neighbour, 2, so it matches two apples but not three.
    for (const auto& [apples, verdict] : {std::pair(2, "Both settings match when rounded!"),
                                          std::pair(3, "Both settings do not match when rounded!")}) {
        SettingsManager::SetInt("Apples", apples);
        // The examples report on Apply, not when a value is set.
        SettingsManager::Apply();
        EXPECT_EQ(phone.log.back(), verdict);
    }

    const auto& frames = *phone.scene.Find<ImageFrameVisualizer2D>();
    EXPECT_NE(frames.image->texture, frames.noDataTexture);
    EXPECT_TRUE(mask.image->IsEnabled());
    ExpectDrawnWhole(*frames.image, true);
    // No camera has this index. Its name becomes UNKNOWN, the picture gives way to the texture for
    // no data and the mask's card is switched off.
    SettingsManager::SetInt("WebCam Index", 5);
    SettingsManager::Apply();
    EXPECT_TRUE(phone.Logged("Bodyloom: Camera name: UNKNOWN"));
    EXPECT_EQ(shown(phone.scene.Find<AnySettingUpdatedExample>()), "Camera name: UNKNOWN");
    EXPECT_EQ(frames.image->texture, frames.noDataTexture);
    EXPECT_FALSE(mask.image->IsEnabled());
}

/// A camera scene shows the front camera's picture as a mirror does and the back camera's as it was taken, whole. The
/// back camera is a folder of recorded frames, which were taken as they are to be shown.
TEST(CameraScenes, ShowTheFrontCameraAsAMirrorAndTheBackCameraAsItIs) {
    test::Phone phone{{.scenes = scenes::AllScenes()}};
    const TemporaryFolder recording;
    // One blank frame is enough for a recording, since the test looks only at how the picture is
    // laid out.
    WriteFileAtomically(recording.path / "0.png", Texture(64, 64).EncodePng());
    phone.Provide<VideoCameras>(FolderCamera(recording.path));
    for (const char* name : {"PoseCamera", "HandsCamera", "PoseAndHandsCamera"}) {
        SCOPED_TRACE(name);
        phone.LoadSceneNow(name);
        phone.RunFor(0.3f);
        const RawImage& picture = *Ref(phone.scene.FindByName("CameraPicture"))->Get<RawImage>();
        // Expected of each scene as it is loaded, before a camera is chosen.
        ExpectDrawnWhole(picture, true);
        // Index 0 selects the folder of frames, which plays the part of the back camera.
        SettingsManager::SetInt("WebCam Index", 0);
        SettingsManager::Apply();
        phone.RunFor(0.3f);
        ExpectDrawnWhole(picture, false);
    }
}

}  // namespace
}  // namespace tk::body
