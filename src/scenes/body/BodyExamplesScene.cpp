/*
 * Builds a scene in which a tracked person drives many small examples at once. One graph on the
 * camera yields the body and hands, which move a wooden puppet; a second graph on the same camera
 * yields the mask. AddPerformer bundles the tracked sources and puppets, and the other Add
 * functions take what they need from that bundle: some follow the puppet's joints, others the
 * landmarks directly. The camera view must therefore exist before the graphs, and the performer
 * before the examples.
 */
#include "bodytracking/core/modifiers/OutputModifiers.h"
#include "bodytracking/core/modifiers/TargetModifiers.h"
#include "bodytracking/outputs/examples/FollowAvatarControllerExample.h"
#include "bodytracking/outputs/examples/LandmarkExamples.h"
#include "bodytracking/outputs/examples/PuppetExamples.h"
#include "bodytracking/outputs/examples/SettingExamples.h"
#include "bodytracking/outputs/visualizers/PictureVisualizers.h"
#include "bodytracking/outputs/visualizers/SceneHelpers.h"
#include "scenes/body/BodyScenes.h"
#include "scenes/body/Character.h"
#include "scenes/body/Dots.h"
#include "scenes/body/Playground.h"
#include "scenes/body/SettingsMenu.h"
#include "scenes/body/Sources.h"
#include "scenes/body/WoodenPuppet.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Model.h"

namespace tk::scenes {

using namespace body;
using namespace palette;

namespace {

constexpr float kSmall = 0.6f;
// The stands, from x = 0.55 down to -1.93, spaced so that the stages beneath them do not overlap.
constexpr Vec3 kStatue{0.55f, 0, 0}, kPuppet{-0.3f, 0, 0}, kNewcomer{-1.12f, 0, 0}, kJuggler{-1.93f, 0, 0};

// Holds references to objects that the scene owns, so it may be passed around while building but
// must not outlive the scene.
struct Performer {
    SceneObject& source;
    TrackedBody body;
    TrackedHands hands;
    PosePuppet& puppet;
    HandPuppet &left, &right;
};

/// Keeps cameras' pictures inside this object's rectangle.
class ViewportFrame : public Component {
public:
    std::vector<Ref<Camera>> cameras;

private:
    void Update() override {
        // Turns the rectangle's opposite corners into fractions of the screen. On a screen of 1280
        // by 720, a rectangle from (320, 180) to (640, 360) gives 0.25 for all four values. Doing
        // this every frame keeps the pictures in place when the layout or the screen size changes.
        const auto corners = RectTransform::Of(object()).WorldCorners();
        const Vec2 screen = Device::Current().screen.Size();
        const Vec3 size = corners[2] - corners[0];
        for (const auto& camera : cameras) {
            camera->viewport = {corners[0].x / screen.x, corners[0].y / screen.y, size.x / screen.x, size.y / screen.y};
        }
    }
};

// The returned transform is the outer object, which a follower may move freely. The lift sits on
// the picture inside, so it survives each move: a crown set on the head's joint is still drawn
// 0.27 above it.
Transform& AddToy(Scene& scene, std::string name, std::string_view icon, float size, Vec3 position, Vec3 lift = {}) {
    SceneObject& toy = scene.Create(std::move(name), position);
    auto& picture = toy.CreateChild("Picture", lift, {0, 180, 0}).Add<SpriteRenderer>();
    picture.sprite = Emoji(icon);
    picture.size = {size, size};
    return toy.transform;
}

Performer AddPerformer(SceneObject& source) {
    Scene& scene = source.scene();
    const TrackedBody body = TrackBody(source);
    // The body is tracked first because the hands are tracked with its help. The members are built
    // in the order listed, so keep the hands after the body.
    const Performer performer{source,
                              body,
                              TrackHands(source, &body),
                              AddWoodenBody(scene),
                              AddWoodenHand(scene, Handedness::LEFT),
                              AddWoodenHand(scene, Handedness::RIGHT)};
    Drive(performer.puppet, source, body);
    for (HandPuppet* hand : {&performer.left, &performer.right}) {
        Drive(*hand, source, performer.hands);
        // Ties the hand to the body's puppet. The hands are separate objects, so they also need
        // the scale that the body gets from Stand.
        hand->optionalPosePuppet.Set(performer.puppet.object());
        hand->transform().SetLocalScale(kOne * kSmall);
    }
    Stand(performer.puppet, kPuppet, kSmall);
    AddStage(scene, kPuppet, 0.38f, kSun);
    return performer;
}

/// A crown and a butterfly that keep to the wooden puppet's joints, and a child who arrives to copy it.
void AddPuppetExamples(const Performer& performer) {
    Scene& scene = performer.source.scene();
    SceneObject& holder = scene.Create("PuppetExamples");
    auto& crown = holder.Add<PoseAvatarMirrorBehavior>();
    crown.landmarkProvider.Set(performer.puppet.object());
    crown.target = PoseJoints::Head;
    crown.moveToLandmark = AddToy(scene, "Crown", "👑", 0.22f, kPuppet, {0, 0.27f, 0.08f});
    auto& butterfly = holder.Add<HandAvatarMirrorExample>();
    butterfly.landmarkProvider.Set(performer.left.object());
    // The provider is the left hand's puppet, so the butterfly keeps to a finger joint of that
    // hand.
    butterfly.target = HandJoints::Index2;
    butterfly.moveToLandmark = AddToy(scene, "Butterfly", "🦋", 0.17f, kPuppet, {0, 0.05f, 0.05f});

    AddStage(scene, kNewcomer, 0.42f, kPink);
    auto& arrival = holder.Add<InstantiateAvatarExample>();
    arrival.puppet = performer.puppet;
    arrival.left = performer.left;
    arrival.right = performer.right;
    // Runs when the example calls for a newcomer, not now. It captures nothing and takes the scene
    // as an argument, so it does not depend on anything local here. The character is placed and
    // given its twinkle before it is handed back.
    arrival.instantiateThis = [](Scene& home) -> SceneObject& {
        Avatar& newcomer = AddCharacter(home, "Newcomer");
        Stand(newcomer, kNewcomer, 0.68f);
        AddTwinkle(newcomer.object(), kSun, kUp);
        return newcomer.object();
    };
}

/// A statue that takes the puppet's pose at the press of a button.
void AddStatueExample(const Performer& performer, SceneObject& hud) {
    SceneObject& statue = AddStatue(hud.scene());
    statue.transform.SetPosition(kStatue);
    statue.transform.SetLocalScale(kOne * 0.5f);
    AddStage(hud.scene(), kStatue, 0.32f, kSky);
    auto& helper = statue.Add<CopyPoseHelper>();
    helper.source = performer.puppet.transform();
    helper.destination = statue.transform;
    AddButton(hud, "Copy", "📸", "Statue", {kBottom, {290, 66}, {112, 104}}, kGrape).onClick.Add(helper, [&helper] {
        // The flag alone is just a request; calling OnValidate right after it lets the helper deal
        // with it at the press.
        helper.copy = true;
        helper.OnValidate();
    });
}

/// A button that holds the solutions' landmarks still, and lets them go again.
void AddFreezeButton(SceneObject& hud, const std::vector<Ref<LandmarkModifierStack>>& stacks) {
    Button& button = AddButton(hud, "Freeze", "⛄", "Freeze", {kTopRight, {-196, -66}, {112, 100}}, kSky);
    // Each stack gets its own freeze and its own listener on the one button. All start switched
    // off and flip together, so they stay in step.
    for (const auto& stack : stacks) {
        // The new modifier is appended last and then swapped with its neighbour: A, writer, freeze
        // becomes A, freeze, writer. This relies on the stack already ending with the modifier
        // that writes the output.
        auto& freeze = AddModifier<Freeze>(*stack);
        freeze.enable = false;
        // It must come before the modifier that writes the output.
        std::iter_swap(stack->modifiers.end() - 1, stack->modifiers.end() - 2);
        button.onClick.Add(freeze, [&freeze] { freeze.enable = !freeze.enable; });
    }
}

/// A juggler made only of toys, each of which keeps to one landmark.
void AddLandmarkExamples(const Performer& performer, SceneObject& hud) {
    Scene& scene = hud.scene();
    Transform& place = scene.Create("JugglerPlace", kJuggler).transform;
    // The dots below are made under this place, so their landmarks shrink with it and move to the
    // juggler's stand.
    place.SetLocalScale(kOne * kSmall);
    AddStage(scene, kJuggler, 0.36f, kTeal);
    PoseSolution& placed = AddBodyDots(performer.source, performer.body, place, true);
    HandSolution& hand = AddHandDots(performer.source, performer.hands.right, place, place, kOcean);
    // Both stacks are passed, or the hand would go on moving while the body stands still.
    AddFreezeButton(hud, {placed.landmarkModifiers, hand.landmarkModifiers});

    // Adds one more follower to the same place object for each call. The toys themselves are
    // created in the scene and not under the place, so their sizes are not shrunk by its scale.
    const auto follow = [&](PoseLandmarks landmark, std::string_view icon, float size, float lift = 0) {
        auto& example = place.object().Add<MoveToPoseLandmarkExample>();
        example.poseProvider.Set(placed.object());
        example.landmark = landmark;
        example.move = AddToy(scene, std::string(EnumName(landmark)), icon, size, kJuggler, {0, lift, 0.06f});
    };
    follow(PoseLandmarks::NOSE, "🌞", 0.32f);
    for (const auto knee : {PoseLandmarks::LEFT_KNEE, PoseLandmarks::RIGHT_KNEE}) follow(knee, "⭐", 0.13f);
    for (const auto foot : {PoseLandmarks::LEFT_FOOT, PoseLandmarks::RIGHT_FOOT}) follow(foot, "👟", 0.16f, 0.07f);
    for (const auto shoulder : {PoseLandmarks::LEFT_SHOULDER, PoseLandmarks::RIGHT_SHOULDER})
        follow(shoulder, "🌸", 0.14f);

    // These two use the mirror behaviours instead of the follower above. The balloon reads the
    // body's solution, the ladybird the right hand's, so each needs its own provider.
    auto& balloon = place.object().Add<PoseMirrorBehaviorExample>();
    balloon.landmarkProvider.Set(placed.object());
    balloon.target = PoseLandmarks::RIGHT_WRIST;
    balloon.moveToLandmark = AddToy(scene, "Balloon", "🎈", 0.3f, kJuggler, {0, 0.13f, 0.05f});
    auto& ladybird = place.object().Add<HandMirrorBehaviorExample>();
    ladybird.landmarkProvider.Set(hand.object());
    ladybird.target = HandLandmarks::INDEX4;
    ladybird.moveToLandmark = AddToy(scene, "Ladybird", "🐞", 0.16f, kJuggler, kForward * 0.05f);
}

/// An owl that follows the body in the picture, and a bird and a bee that follow the hands. The camera sways along.
void AddPictureExamples(const Performer& performer, Camera& camera) {
    Scene& scene = camera.scene();
    constexpr Vec3 kSkyMiddle{-1.45f, 1.5f, -0.6f};
    auto& owl = AddToy(scene, "Owl", "🦉", 0.3f, kSkyMiddle).object().Add<Example2DAvatarController>();
    owl.normalizedLandmarkProvider.Set(performer.body.smooth);
    // Sits on the owl beside the body's controller, but reads the pair of hands, as one provider
    // serves both birds.
    auto& wings = owl.object().Add<Example2DHandsController>();
    wings.normalizedLandmarkProvider.Set(performer.hands.pair);
    wings.leftHandParent = AddToy(scene, "LeftBird", "🐦", 0.2f, kSkyMiddle);
    wings.rightHandParent = AddToy(scene, "RightBird", "🐝", 0.2f, kSkyMiddle);

    // An empty object driven like the owl, but with its movement cut to 0.12. The camera tracks
    // this object, so it sways a little when the person moves.
    auto& sway = scene.Create("Sway").Add<Example2DAvatarController>();
    sway.normalizedLandmarkProvider.Set(performer.body.smooth);
    sway.multiplier = 0.12f;
    camera.object().Add<PoseExampleCamera>().track = sway.transform();
}

/// A shadow theatre, whose screen shows the mask.
void AddShadowExample(RawImage& mask) {
    Scene& scene = mask.scene();
    Model frame;
    // The layers step forward along z: the red frame ends at -0.015, the cream panel at -0.005,
    // and the sheet lies at 0. Were two of them level, they would flicker through one another.
    frame.Box({1.02f, 0.78f, 0.05f}, kTomato, 0.024f).At({0, 0, -0.04f});
    frame.Box({0.92f, 0.69f, 0.05f}, kCream).At({0, 0, -0.03f});
    frame.Cylinder(0.025f, 1.2f, kWood).At({0.47f, -0.95f, -0.04f}).Mirrored();
    SceneObject& theatre = AddModel(scene, "ShadowTheatre", frame, {0.45f, 1.42f, -1.6f});
    Model sheet;
    sheet.Quad({-0.46f, -0.345f, 0}, {-0.46f, 0.345f, 0}, {0.46f, 0.345f, 0}, {0.46f, -0.345f, 0}, kSnow);
    MeshRenderer& shadow = Show(theatre.CreateChild("Shadow"), sheet);
    // The example gets this same material along with the mask's image, so what it changes shows up
    // on the sheet.
    shadow.material = UnlitMaterial(kInk.WithAlpha(0.85f));
    shadow.material->doubleSided = true;
    auto& example = theatre.Add<SegmentationTextureExample>();
    example.image = mask;
    example.material = shadow.material;
}

/// The camera's picture once more, with a character who stands exactly on the person in it.
void AddFollowExample(const Performer& performer, const CameraView& view, SceneObject& hud, const Place& place) {
    Scene& scene = hud.scene();
    const LayerMask pictureLayer = MaskOf(LayerNamed("picture"));
    // Far below the playground, with a far clip of 50 on the camera that draws the character, so
    // nothing of the playground 300 units above gets into the picture.
    SceneObject& studio = scene.Create("Studio", {0, -300, 5}, {0, 180, 0});
    // Two cameras at one spot share the work. The first clears to a colour and draws the picture
    // layer alone; the second, deeper by one, draws everything else over it without clearing.
    // Giving the second a backdrop would cover the picture.
    Camera &behind = studio.Add<Camera>(), &before = studio.Add<Camera>();
    behind.depth = 1;
    behind.cullingMask = pictureLayer;
    behind.backdrop = Camera::Backdrop::Color;
    before.depth = 2;
    before.cullingMask = ~pictureLayer;
    before.backdrop = Camera::Backdrop::None;
    // Both need the same field of view, or the character would not line up with the person behind.
    before.fieldOfView = behind.fieldOfView = 25;
    before.farClip = 50;

    Image& rim = AddPlate(hud, "FollowCard", place, kSnow.WithAlpha(0.01f));
    rim.plate = {.cornerRadius = 16, .border = 8, .borderColor = kSnow.WithAlpha(100)};
    // Both cameras go into one frame, so their viewports match. The inset of 6 keeps them within
    // the rim.
    AddBox(rim.object(), "View", Stretched(6)).Add<ViewportFrame>().cameras = {behind, before};

    // The studio is turned half round at z = 5, so 5 ahead of it is z = 0, the depth at which the
    // twin is placed too.
    SceneObject& sheet = AddWorldCanvas(studio, "FollowCanvas", kForward * 5, {480, 360}, 2);
    sheet.SetLayer("picture");
    Canvas& canvas = *sheet.Get<Canvas>();
    canvas.facedCamera = behind;
    canvas.planeDistance = 5;
    RawImage& picture = AddRawImage(sheet, "FollowPicture", Stretched());
    // Starts at u = 1 and runs back by 1, which flips the picture left to right: a quarter of the
    // way in from the left shows u = 0.75.
    picture.uvRect = {1, 0, -1, 1};
    auto& display = sheet.Add<ImageFrameVisualizer2D>();
    display.imageProvider.Set(view.camera.object());
    display.image = picture;

    Avatar& twin = AddCharacter(scene, "Twin");
    twin.transform().SetPosition({0, -301, 0});
    // Body and hands copy the wooden puppets' pose. Where the twin stands is a separate matter,
    // left to the follow example below, which reads the landmarks.
    twin.pose.puppetProvider.Set(performer.puppet.object());
    twin.leftHand.puppetProvider.Set(performer.left.object());
    twin.rightHand.puppetProvider.Set(performer.right.object());
    auto& follow = twin.object().Add<FollowAvatarControllerExample>();
    follow.skeleton = twin.avatarSkeleton;
    follow.solutionSettingsProvider.Set(performer.source);
    follow.landmarkProvider.Set(performer.body.smooth);
    follow.camera = before;
    follow.canvas = canvas;
    // The camera, canvas and rectangle must belong to the picture the twin is laid over, as they
    // relate a landmark to a place in it.
    follow.screenRectTransform = picture.rect();
}

/// The examples that only have something to say, each on a line of a board.
void AddTalkingExamples(const Performer& performer, SceneObject& board) {
    SceneObject& holder = board.scene().Create("TalkingExamples");
    // Filled row by row. Each width is that of the longest thing that the example says.
    constexpr float kMargin = 14, kIconRoom = 36;
    Vec2 next{kMargin, -32};
    const auto onTheBoard = [&]<class T>(T& example, std::string_view icon, float width, std::string text = "") -> T& {
        // Starts a new row when the icon and text would pass the board's edge. On the board of
        // 848, widths 226, 226 and 250 end at 824; the 780 then wraps and ends at 830; the 480
        // wraps again, and the 264 fits beside it. That makes rows at -32, -70 and -108, so a
        // wider text can push a fourth row off the board.
        if (next.x + kIconRoom + width > RectTransform::Of(board).Size().x) next = {kMargin, next.y - 38};
        // Takes the current place and moves on in one step. The label is positioned by its centre,
        // hence the half width below.
        const Vec2 at = std::exchange(next, next + Vec2{kIconRoom + width, 0});
        AddIcon(board, icon, {kTopLeft, at + Vec2{17, 0}, {30, 30}});
        example.display = AddLabel(board, std::move(text), {kTopLeft, at + Vec2{kIconRoom + width / 2, 0}, {width, 34}},
                                   22, TextAlign::Left);
        return example;
    };

    auto& nose = onTheBoard(holder.Add<PoseSolutionUseExample>(), "👃", 226);
    // One object serves as the source of both kinds of landmarks. The raw ones are used here,
    // while the owl and the twin read the smoothed ones.
    nose.landmarkProvider.Set(performer.body.raw);
    nose.normalizedLandmarkProvider.Set(performer.body.raw);
    auto& hands = onTheBoard(holder.Add<HandSolutionExampleUse>(), "🖐", 226);
    hands.leftHandProvider.Set(performer.hands.left);
    hands.rightHandProvider.Set(performer.hands.right);
    hands.nrightHandProvider.Set(performer.hands.right);
    // This text stands on the board until the example writes its own.
    auto& lucky = onTheBoard(holder.Add<GameSettingExample>(), "🍀", 250, "Pick one in Settings");
    lucky.someSetting.name = "Lucky Number";
    lucky.someSetting.Set(7);

    onTheBoard(holder.Add<AnySettingUpdatedExample>(), "🔔", 780);
    auto& fruit = onTheBoard(holder.Add<AdvancedGameSettingUse>(), "🍎", 480);
    fruit.settings.setting1.name = "Apples";
    fruit.settings.setting2.name = "Pears";
    fruit.settings.setting2.Set(1.2f);
    // Refers to a setting by name, so it must stay the same text as the name given to setting1
    // above.
    onTheBoard(holder.Add<ChangeGameSettingExample>(), "🔧", 264).settingNameTarget = "Apples";
}

}  // namespace

void BuildBodyExamples(Scene& scene) {
    SceneObject& about = AddBodyTrackingBase(scene);
    SceneObject& hud = AddBodyHud(scene, "Tracking tricks");
    Camera& camera = AddPlayground(scene, 0.72f, 2.6f);
    const CameraView view = AddCameraView(hud, {kMiddle, {-504, -124}, {236, 184}});
    AddCameraStatus(about, view, {kMiddle, {0, 60}, {1000, 90}});
    // The order of calls matters from here: the graph needs the view, and the examples need the
    // performer.
    const Performer performer = AddPerformer(AddPoseAndHandsGraph(view).object());

    // A second graph on the same camera gives the mask. It is also the one whose settings the examples reach for.
    auto& second = AddPoseGraph(view);
    // This graph is wanted for its mask and settings, so it is left without controllers to draw
    // landmarks.
    second._poseDetectionAnnotationController = second._poseLandmarksAnnotationController = nullptr;
    LocalGraphPoseModelSettings& settings = second.modelSettings;
    // Hides these settings without touching their values; the two lines cover five of them.
    settings.minDetectionConfidence.visible = settings.minTrackingConfidence.visible = settings.mirror.visible = false;
    settings.modelComplexity.visible = settings.enableSegmentation.visible = false;

    AddPuppetExamples(performer);
    AddStatueExample(performer, hud);
    AddLandmarkExamples(performer, hud);
    AddPictureExamples(performer, camera);
    // The mask view is built on the second graph, and the image it returns goes straight to the
    // shadow theatre.
    AddShadowExample(AddMaskView(hud, view, second.object(), {kMiddle, {-316, -124}, {124, 100}}));
    AddFollowExample(performer, view, hud, {kMiddle, {-450, 102}, {344, 261}});
    AddTalkingExamples(performer, AddTile(hud, "Board", {kBottom, {-202, 74}, {848, 136}}, kCream).object());
    AddDotsToggle(hud);
}

}  // namespace tk::scenes
