/*
 * Sets up what the throwing games share: the AR room with its placer, hand and HUD, the prompt,
 * news cards and score, and a swipe thrower with its things to throw. AddThrowingRoom comes first,
 * since the other helpers hang their parts on the room it returns or on a box in its HUD. The
 * things to throw are all made at the start as children of the hand and listed in a switcher, and
 * ThrownThing puts a piece in its place whenever it is enabled.
 */
#include "scenes/throwing/ThrowingRoom.h"

#include "minigames/throwing/RandomObjectSwitcher.h"
#include "platform/ar/SimulatedRoom.h"
#include "platform/audio/AudioSource.h"
#include "race/helpers/Delays.h"
#include "scenes/look/ArRoom.h"
#include "scenes/look/CastShadow.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"

namespace tk::scenes {

using namespace palette;
using namespace minigames;

namespace {

/// How high a child holds the phone, for a room in which no floor is found.
constexpr float kPhoneHeight = 1.3f;

/// The switcher shows a thing wherever it was last left, which may be inside its bin, where it would score again. So
/// each goes to the hand when it is shown, or out of sight while the last throw is still being played out.
class ThrownThing : public Component {
public:
    // OnEnable uses this and the piece's RigidBody without a check, so both must be in place
    // before it runs.
    Ref<SwipeShootWithTrajectory> thrower;

private:
    void OnEnable() override {
        auto& body = *object().Get<RigidBody>();
        // Kinematic and without collisions, the piece waits in the hand without falling or bumping
        // into anything. Nothing in this class turns physics back on; launching the piece has to
        // do so.
        body.isKinematic = true;
        body.detectCollisions = false;
        transform().SetPose(thrower->IsInFlight() ? Pose{kUp * -1000} : thrower->ballSpawnPoint->GetPose());
    }
    void OnCollisionEnter(const Collision&) override {
        // Every contact resets the clock, even a silent one, so a rattle sounds once until 0.1
        // seconds pass without a knock. Knocks at 1.00, 1.06 and 1.12 give one bump, and one at
        // 1.30 gives another.
        if (Time() > std::exchange(lastKnock, Time()) + 0.1f) PlayClip(AudioClip::Load("sounds/bump"), 0.4f);
    }

    float lastKnock = 0;
};

SceneObject& LandingRing(Scene& scene) {
    Model ring;
    ring.Torus(0.13f, 0.035f, kSun);
    ring.Disc(0.04f, kTomato);
    SceneObject& object = AddModel(scene, "LandingRing", ring);
    object.Get<MeshRenderer>()->material->lit = false;
    // Drawn over everything else, so the ring still shows when the landing place is inside or
    // behind the target.
    object.Get<MeshRenderer>()->material->onTop = true;
    return object;
}

void AddDottedLine(SceneObject& thrower) {
    // Twice as wide as the dot: the left half gets the dot, the right half stays as a new texture
    // starts and makes the gap. Repeated along the line, this gives the dots. The copying loop
    // runs to the height in both directions, so it counts on a square dot.
    auto dots = std::make_shared<Texture>(2 * DotSprite().texture->Width(), DotSprite().texture->Height());
    dots->repeats = true;
    for (int y = 0; y < dots->Height(); ++y) {
        for (int x = 0; x < dots->Height(); ++x) dots->SetPixel(x, y, DotSprite().texture->GetPixel(x, y));
    }
    auto& line = thrower.CreateChild("Flight").Add<LineRenderer>();
    line.material->texture = dots;
    line.colors = {kOcean, kGrape};
    line.startWidth = 0.035f;
    line.endWidth = 0.075f;
    line.textureLength = 0.15f;
}

}  // namespace

ThrowingRoom AddThrowingRoom(Scene& scene) {
    const ArRoom ar = AddArRoom(scene, {.showsPlanes = true});
    ar.points.SetEnabled(false);
    ar.origin.simulatedRoom->fieldOfView = 50;
    // The placer looks for the floor on this layer, so the room's colliders must be moved to it.
    // Colliders added to the room later are not covered.
    for (Collider* solid : ar.origin.object().GetAllInChildren<Collider>()) solid->object().SetLayer("ground");

    SceneObject& game = scene.Create("Placement");
    game.Add<HideARPlanes>().planeManager = ar.planes;
    auto& placer = game.Add<PlaceHoopOnTap>();
    placer.arCamera = ar.camera;
    placer.placementMask = MaskOf("ground");
    placer.cameraOffset.y = -kPhoneHeight;
    placer.raycastStartHeight = 0;

    SceneObject& hud = AddCanvas(scene, "Hud");
    AddHomeButton(hud);
    AddButton(hud, "Again", "🔄", "Again", {kTopRight, {-66, -66}, {100, 100}}).onClick.Add([&scene] {
        Device::Current().LoadScene(scene.Name());
    });
    AddButton(hud, "Recenter", "🧲", "Here", {kTopRight, {-176, -66}, {100, 100}}, kGrape)
        .onClick.Add(placer, &PlaceHoopOnTap::RecenterHoop);
    // The hand is a child of the camera, so whatever waits in it stays put in the view as the
    // phone moves.
    return {ar.camera, ar.camera.object().CreateChild("Hand", {0, -0.31f, 1}), hud, placer};
}

void AddThrowPrompt(const ThrowingRoom& room, std::string text, SceneEvent& onThrown) {
    // AddMessage returns an inner part, and its parent is the whole card that has to be hidden.
    // The handler stays for later throws, where hiding again changes nothing and the whoosh still
    // plays.
    const Ref card =
        *AddMessage(room.hud, "Task", "👆", std::move(text), {kBottomLeft, {206, 106}, {380, 96}}).object().Parent();
    onThrown.Add([card, whoosh = AudioClip::Load("sounds/whoosh")] {
        SetActive(card, false);
        PlayClip(whoosh);
    });
}

std::function<void()> AddNews(SceneObject& board, const char* icon, std::string text, const std::string& sound) {
    SceneObject& card =
        *AddMessage(board, "News", icon, std::move(text), {kMiddle, {}, RectTransform::Of(board).Size()})
             .object()
             .Parent();
    card.SetActive(false);
    card.Add<race::DisableAfterTime>().DisableTime = 4;
    return [card = Ref(card), clip = AudioClip::Load(sound)] {
        // Stops a countdown left from an earlier showing. Otherwise a card shown at 0 seconds and
        // again at 3 would vanish at 4, after a single second.
        card->Get<race::DisableAfterTime>()->CancelCall();
        // Switches off every child of the board, this card included, so the board must hold
        // nothing but news cards. Coming back from off to on also enables the card anew.
        for (SceneObject* other : card->Parent()->Children()) other->SetActive(false);
        card->SetActive(true);
        PlayClip(clip);
    };
}

void AddScore(const ThrowingRoom& room, const char* icon) {
    auto& score = room.hud.scene().Create("Score").Add<ScoreManager>();
    score.scoreText = AddCounter(room.hud, "Score", icon, "", {kTopLeft, {270, -58}, {280, 76}});
    score.onScored.Add(CelebrateCount);
}

void CelebrateCount(int count) {
    PlayClip(AudioClip::Load("sounds/chime"), 0.6f);
    // Ten is still spoken as a number; from 11 on the praise takes its place.
    PlayClip(AudioClip::Load(count <= 10 ? fmt::format("speech/{}", count) : "speech/well-done"));
}

SwipeShootWithTrajectory& AddSwipeThrower(const ThrowingRoom& room, const std::vector<Throwable>& things,
                                          const ThrowableBody& body) {
    SceneObject& object = room.hand.scene().Create("Thrower");
    auto& switcher = object.Add<RandomObjectSwitcher>();
    auto& thrower = object.Add<SwipeShootWithTrajectory>();
    thrower.arCamera = room.camera;
    thrower.ballSpawnPoint = room.hand.transform;
    thrower.landingIndicatorTemplate = LandingRing;
    // 50 points at steps of 0.03 seconds show about 1.5 seconds of flight.
    thrower.trajectoryPoints = 50;
    thrower.timeStep = 0.03f;
    AddDottedLine(object);
    AddButton(room.hud, "Next", "🔀", "Next", {kTopRight, {-286, -66}, {100, 100}}, kOrange)
        .onClick.Add(thrower, &SwipeShootWithTrajectory::ResetBall);

    for (const Throwable& thing : things) {
        SceneObject& piece = AddModel(room.hand, thing.name, thing.model);
        piece.tag = body.tag;
        auto& collider = piece.Add<SphereCollider>();
        collider.radius = body.radius;
        collider.bounciness = body.bounciness;
        piece.Add<RigidBody>();
        // A Throwable that names no bin passes on the default BinType, which matters only where
        // bins are in play.
        piece.Add<TrashItem>().correctBinType = thing.bin;
        piece.Add<ThrownThing>().thrower = thrower;
        AddCastShadow(piece, {body.radius, body.radius});
        switcher.objects.emplace_back(piece);
    }
    return thrower;
}

}  // namespace tk::scenes
