/*
 * Builds the body tracking scenes and the menu that opens them. Each camera or server scene first
 * makes its canvas, then one source object that delivers landmarks, from a graph on the camera
 * view or from a server client. ShowBody or ShowHands hangs the rest on that source: landmarks
 * drive the wooden puppets, the puppets drive the character, and the dots are drawn from the
 * tracked landmarks themselves.
 */
#include "scenes/body/BodyScenes.h"

#include "platform/audio/AudioSource.h"
#include "scenes/body/Character.h"
#include "scenes/body/Dots.h"
#include "scenes/body/Playground.h"
#include "scenes/body/SettingsMenu.h"
#include "scenes/body/Sources.h"
#include "scenes/body/WoodenPuppet.h"
#include "scenes/look/Controls.h"

namespace tk::scenes {

using namespace body;
using namespace palette;

namespace {

// Read as centre and size, kCard reaches down to 62 - 155 = -93 and kMaskCard up to -170 + 70 =
// -100, so the two cards stack with 7 units between them.
constexpr Place kCard{kMiddle, {-420, 62}, {404, 310}};
constexpr Place kServerCard{kMiddle, {-420, 30}, {404, 320}};
constexpr Place kMaskCard{kMiddle, {-420, -170}, {180, 140}};
constexpr Place kStatus{kBottom, {-118, 60}, {1008, 80}};

// The dots read this scale back to size their beads, so it is set before any dots are added.
Transform& AddPlace(Scene& scene, Vec3 position, float scale) {
    Transform& place = scene.Create("DotsPlace", position).transform;
    place.SetLocalScale(kOne * scale);
    return place;
}

SceneObject& Begin(Scene& scene, std::string title) {
    AddLabel(AddBodyTrackingBase(scene),
             "The wooden puppet follows the landmarks, and the child copies the puppet.\n\n"
             "This game carries no model that can find a person in a picture, so by itself it follows only its "
             "recorded demo take. To follow you, run a landmark server on this machine and open a server scene.",
             Stretched(0, 90, 0, 0), 30);
    SceneObject& hud = AddBodyHud(scene, std::move(title));
    AddDotsToggle(hud);
    return hud;
}

/// Keeps a star on the tip of each index finger, from the first time that the hands are seen.
void AddFingertipStars(PairHandPuppet& pair) {
    for (const Handedness hand : {Handedness::LEFT, Handedness::RIGHT}) {
        auto& star = pair.object().CreateChild("FingertipStar").Add<SpriteRenderer>();
        star.sprite = Emoji("🌟");
        star.SetEnabled(false);
        pair.OnUpdated().Add(star, [&pair, &star, hand](int) {
            const Transform& finger = pair.Get(GroupOf(hand), HandJoints::Index2).PuppetJointTransform();
            star.SetEnabled(true);
            star.size = Vec2{0.07f, 0.07f} * finger.WorldScale().y;
            // The offset runs through the finger's matrix, so it turns and scales with the finger:
            // at world scale 1.3 the star sits 0.07 * 1.3 = 0.091 ahead of the joint and is just
            // as wide.
            star.transform().SetPosition(finger.Matrix().Point(kForward * 0.07f));
        });
    }
}

// The character's hands take the wooden hands as providers, not the landmarks, so they copy what
// the puppets do. The source object also serves as the pair's settings provider.
void JoinHands(SceneObject& source, HandPuppet& left, HandPuppet& right, Avatar& character) {
    auto& pair = source.scene().Create("HandPuppets").Add<PairHandPuppet>();
    pair.settings.Set(source);
    pair.leftHand.Set(left.object());
    pair.rightHand.Set(right.object());
    AddFingertipStars(pair);
    character.leftHand.puppetProvider.Set(left.object());
    character.rightHand.puppetProvider.Set(right.object());
}

/// The character, the wooden puppet and the dots, side by side.
void ShowBody(SceneObject& source, bool withHands) {
    Scene& scene = source.scene();
    // The dots' stage has radius 0.4, so it ends at x = -2.25 - 0.4 = -2.65, just inside the half
    // width of 2.75 given to the playground.
    constexpr Vec3 kCharacter{-0.05f, 0, 0}, kPuppet{-1.3f, 0, -0.2f}, kDots{-2.25f, 0, -0.2f};
    constexpr float kSmall = 0.62f;
    AddPlayground(scene, 0.74f, 2.75f);
    AddStage(scene, kCharacter, 0.68f, kPink);
    AddStage(scene, kPuppet, 0.4f, kSun);
    ShowWithTheDots(AddStage(scene, kDots, 0.4f, kSky));

    const TrackedBody tracked = TrackBody(source);
    PosePuppet& puppet = AddWoodenBody(scene);
    Drive(puppet, source, tracked);
    Transform& dots = AddPlace(scene, kDots, kSmall);
    // withHands arrives there as withoutHands: once the hands have dots of their own, the body's
    // hand landmarks are left out.
    AddBodyDots(source, tracked, dots, withHands);
    Avatar& character = AddCharacter(scene, "Character");
    character.pose.autoSeekPuppet = true;

    if (withHands) {
        const TrackedHands hands = TrackHands(source, &tracked);
        HandPuppet &left = AddWoodenHand(scene, Handedness::LEFT), &right = AddWoodenHand(scene, Handedness::RIGHT);
        for (HandPuppet* hand : {&left, &right}) {
            Drive(*hand, source, hands);
            hand->optionalPosePuppet.Set(puppet.object());
            hand->transform().SetLocalScale(kOne * kSmall);
        }
        JoinHands(source, left, right, character);
        // Both hands hang in the body's own place, mirrored or not, so the same transform is
        // passed twice.
        AddHandDots(source, hands.left, dots, dots, kOrange);
        AddHandDots(source, hands.right, dots, dots, kOcean);
    } else {
        AddMittens(puppet);
    }
    Stand(puppet, kPuppet, kSmall);
    Stand(character, kCharacter);
}

/// The character from close by, with two large wooden hands beside it and the dots below those.
void ShowHands(SceneObject& source, const TrackedHands& hands, bool groupsFollowThePerson) {
    Scene& scene = source.scene();
    AddPlayground(scene, 1.2f, 1.7f);
    HandPuppet &left = AddWoodenHand(scene, Handedness::LEFT), &right = AddWoodenHand(scene, Handedness::RIGHT);
    // Seen by the camera, -x lies on the right, so the left hand stands outermost there, on the
    // same side as the character's own left hand.
    for (const auto& [hand, x] : {std::pair(&left, -1.3f), std::pair(&right, -0.92f)}) {
        Drive(*hand, source, hands);
        hand->transform().SetPosition({x, 1.32f, 0});
        hand->transform().SetLocalScale(kOne * 1.3f);
    }
    Avatar& character = AddCharacter(scene, "Character");
    JoinHands(source, left, right, character);
    // ForearmsFollowTheHands looks for hand providers when it starts, so the hands are joined
    // before it is added.
    HoldHandsUp(character);

    Transform &onTheLeft = AddPlace(scene, {-1.3f, 0.78f, 0}, 1.2f),
              &onTheRight = AddPlace(scene, {-0.92f, 0.78f, 0}, 1.2f);
    // With groupsFollowThePerson, mirroring moves the left hand's dots to the right hand's place
    // and the other way round. Otherwise both arguments name the same place and the dots stay put.
    AddHandDots(source, hands.left, onTheLeft, groupsFollowThePerson ? onTheRight : onTheLeft, kOrange);
    AddHandDots(source, hands.right, onTheRight, groupsFollowThePerson ? onTheLeft : onTheRight, kOcean);
}

CameraView AddCamera(SceneObject& hud) {
    const CameraView view = AddCameraView(hud, kCard);
    AddCameraStatus(hud, view, kStatus);
    auto& invitation = hud.Add<AudioSource>();
    invitation.clip = AudioClip::Load("speech/move-like-me");
    invitation.playOnWake = true;
    return view;
}

}  // namespace

void BuildPoseCamera(Scene& scene) {
    SceneObject& hud = Begin(scene, "Move like me!");
    const CameraView view = AddCamera(hud);
    SceneObject& source = AddPoseGraph(view).object();
    AddMaskView(hud, view, source, kMaskCard);
    ShowBody(source, false);
}

void BuildHandsCamera(Scene& scene) {
    SceneObject& source = AddHandsGraph(AddCamera(Begin(scene, "Open and close!"))).object();
    ShowHands(source, TrackHands(source), false);
}

void BuildPoseAndHandsCamera(Scene& scene) {
    SceneObject& hud = Begin(scene, "From top to toe!");
    const CameraView view = AddCamera(hud);
    SceneObject& source = AddPoseAndHandsGraph(view).object();
    AddMaskView(hud, view, source, kMaskCard);
    ShowBody(source, true);
}

void BuildPoseServer(Scene& scene) {
    SceneObject& hud = Begin(scene, "I copy you!");
    // The client is itself the solution, so its object serves as the source in place of a graph.
    auto& client = scene.Create("PoseClient").Add<RemoteGraphPoseSolution>();
    AddServerStatus(hud, client, "pose", kServerCard);
    ShowBody(client.object(), false);
}

void BuildHandsServer(Scene& scene) {
    SceneObject& hud = Begin(scene, "I copy your hands!");
    auto& client = scene.Create("HandsClient").Add<RemoteGraphHandsSolution>();
    AddServerStatus(hud, client, "hands", kServerCard);
    ShowHands(client.object(), TrackServerHands(client.object()), true);
}

void BuildBody(Scene& scene) {
    const struct {
        const char *scene, *icon, *badge, *word;
        Color color;
    } tiles[] = {{"PoseCamera", "🤸", "🎬", "Body", kTomato},    {"HandsCamera", "🖐", "🎬", "Hands", kOcean},
                 {"PoseAndHandsCamera", "🙌", "🎬", "Both", kLeaf}, {"PoseServer", "🕺", "📡", "Live body", kOrange},
                 {"HandsServer", "👋", "📡", "Live hands", kTeal},  {"BodyExamples", "🎈", "🎬", "Tricks", kGrape}};

    AddPlayground(scene, 0.95f, 2.7f);
    constexpr Vec3 kHost{1.65f, 0, 0};
    AddStage(scene, kHost, 0.6f, kPink);
    Avatar& host = AddCharacter(scene, "Character");
    host.transform().SetPosition(kHost);
    Wave(host);

    SceneObject& canvas = AddCanvas(scene, "Hud");
    AddHomeButton(canvas);
    AddHeadline(canvas, "Move your body!", {kTop, {0, -66}, {800, 100}}, 64);
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        const auto& tile = tiles[i];
        // Three tiles to a row: i = 4 gives column 1 in the second row, at x = -40 + 244 = 204 and
        // y = -180. The steps of 244 and 260 leave gaps of 24 and 28 between tiles of 220 by 232.
        const Place place{kMiddle, {-40 + 244.0f * static_cast<float>(i % 3), i < 3 ? 80.0f : -180.0f}, {220, 232}};
        Button& button = AddButton(canvas, tile.scene, tile.icon, tile.word, place, tile.color);
        AddIcon(button.object(), tile.badge, {kTopRight, {-24, -22}, {56, 56}});
        // A click comes after tiles has gone out of scope, so the lambda copies the pointer to the
        // string literal, which lasts, and holds no reference to the tile.
        button.onClick.Add([name = tile.scene] { Device::Current().LoadScene(name); });
    }
}

}  // namespace tk::scenes
