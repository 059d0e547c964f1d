/*
 * Builds the scene where a printed picture carries this phone's map and flags mark the map of a
 * friend. Image tracking gets the own map's root, whose pose MapTransformSender takes as its
 * source, while MapTransformReceiver moves the friend's root. MapRoom runs the connection beside
 * them: its callbacks lead from connecting to joining, keep the status text current and decide
 * when the friend's map shows. A mascot anchored to an image and a balloon placed in the room are
 * independent of the sharing.
 */
#include "scenes/mapshare/MapShareScene.h"

#include "race/helpers/CameraFollowers.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Mascot.h"
#include "scenes/race/TrackModels.h"
#include "scenes/race/TrackScenery.h"
#include "scenes/spectator/ArPrompts.h"
#include "spectator/placement/MapTransform.h"
#include "spectator/placement/Placers.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace spectator;

/// Keeps the phone in the one room where maps are shared for as long as the scene lasts, and says how that stands.
class MapRoom : public RoomListener {
public:
    // Both must be set before the first room callback, which uses them unchecked; BuildMapShare
    // does so right after adding the component.
    Ref<Label> status;
    Ref<SceneObject> friendsMap;

private:
    static constexpr char kName[] = "Shared maps";
    static constexpr int kRetrySeconds = 5;

    void Start() override { Room().Connect(); }
    void OnDestroy() override { Room().Disconnect(); }
    void OnConnected() override { Room().JoinRoom(kName); }
    void OnJoinedRoom() override { Count(); }
    void OnPlayerEntered(const RoomPlayer&) override { Count(); }
    void OnPlayerLeft(const RoomPlayer&) override { Count(); }

    void OnRoomError(RoomError error) override {
        // The first phone finds no room and creates it, for 20 players. If another phone creates
        // it in between, the name is taken and joining works after all. Any other error waits and
        // connects anew, which leads through OnConnected to joining again.
        if (error == RoomError::NoSuchRoom) return Room().CreateRoom(kName, 20);
        if (error == RoomError::NameTaken) return Room().JoinRoom(kName);
        status->text = "Not connected. Trying again...";
        CallAfter("Retry", kRetrySeconds, [] { Room().Connect(); });
    }
    void OnEvent(const RoomEvent& event) override {
        // A friend's map stays hidden until a pose arrives, as before that there is no place to
        // show it at.
        if (event.As<race::MapPose>()) friendsMap->SetActive(true);
    }
    void Count() {
        // The list includes this phone, so 3 players mean 2 friends. It must not be empty, because
        // the unsigned subtraction would wrap round.
        const std::size_t friends = Room().Players().size() - 1;
        status->text = friends == 0 ? "Open this on a second phone!" : fmt::format("Friends here: {}", friends);
        if (friends == 0) friendsMap->SetActive(false);
    }
};

/// A map's root has +z along the picture's width, so what is built with +x along it takes a quarter turn.
SceneObject& AddLengthwise(SceneObject& root, std::string name, float scale) {
    // The turn of -90 degrees about y takes +x to +z. The content also lies 0.001 above the root.
    SceneObject& content = root.CreateChild(std::move(name), kUp * 0.001f, {0, -90, 0});
    content.transform.SetLocalScale(kOne * scale);
    return content;
}

void AddOwnMap(Scene& scene, const ArRoom& room) {
    SceneObject& root = scene.Create("MapRoot");
    root.SetActive(false);
    root.Add<MapTransformSender>().source = root.transform;
    // This scale makes the land exactly as wide as the printed picture.
    SceneObject& map = AddLengthwise(root, "Map", kPrintSize.x / circuit::kLandSize.x);
    AddTrackScenery(map, Detail::TableTop);

    auto& placer = room.origin.object().Add<ImageTrackingScript>();
    placer.trackedImageManager = room.images;
    placer.EnvRoot = root;
    placer.ARMap = map;
}

/// Four flags stand at the corners of wherever a friend's map lies.
SceneObject& AddFriendsMap(Scene& scene) {
    SceneObject& root = scene.Create("FriendsMap");
    root.SetActive(false);
    // The receiver sits on an object of its own, which stays active while the root it moves is
    // hidden.
    scene.Create("MapReceiver").Add<MapTransformReceiver>().target = root.transform;
    Model flags;
    for (const float z : {-kPrintSize.y / 2, kPrintSize.y / 2}) {
        // Two values of z, each mirrored in x, make the four corners. A pole 0.045 high centred at
        // 0.0225 stands on the ground, and the pennant, from 0.027 up by 0.018, ends level with
        // its top.
        flags.Cylinder(0.0018f, 0.045f, kSnow, 6).At({kPrintSize.x / 2, 0.0225f, z}).Mirrored();
        flags.Extrusion({{0, 0}, {0.024f, 0.009f}, {0, 0.018f}}, 0.001f, kPink)
            .At({kPrintSize.x / 2, 0.027f, z})
            .Mirrored();
    }
    SceneObject& corners = AddLengthwise(root, "Corners", 1);
    Show(corners, flags);
    AddWorldLabel(corners, "Your friend's map", {0, 0.035f, kPrintSize.y / 2}, 0.011f, kPink)
        .object()
        .Add<race::LookAtCamera>();
    return root;
}

void AddAnchoredMascot(const ArRoom& room) {
    auto& spawner = room.origin.object().Add<ImageAnchorSpawner>();
    spawner.offset = {-0.12f, -0.125f, 0};
    spawner.objectTemplate = [](Scene& scene) -> SceneObject& {
        SceneObject& anchored = scene.Create("AnchoredTobble");
        // The quarter turn and the scale sit on a child, which leaves the pose of the outer object
        // free for the anchor.
        SceneObject& upright = anchored.CreateChild("Upright", {}, {90, 0, 0});
        upright.transform.SetLocalScale(kOne * 0.045f);
        MakeLively(AddMascot(upright, {}, {0, 160, 0}));
        return anchored;
    };
}

/// Waits unseen in front of the phone until a table or a floor is found, and stays behind there.
void AddPlacedBalloon(Scene& scene, const ArRoom& room) {
    SceneObject& balloon = scene.Create("PlacedBalloon");
    balloon.SetActive(false);
    AddModel(balloon, "Balloon", BalloonModel(kOrange)).transform.SetLocalScale(kOne * 0.0016f);
    auto& placer = scene.Create("BalloonPlacer").Add<ARPlaceObject>();
    placer.objectToPlace = balloon;
    placer.raycastManager = room.raycasts;
    // Until the balloon is placed, each sensing moves it to a point right of, below and ahead of
    // the camera. The lambda holds the camera's transform and not `room`, which is a local of
    // BuildMapShare and gone by the time this runs.
    room.origin.onSensed.Add(placer, [&placer, &eye = room.camera.transform()] {
        if (!placer.objectPlaced) placer.objectToPlace->transform.SetPosition(eye.ToWorld({0.09f, -0.07f, 0.34f}));
    });
}

}  // namespace

void BuildMapShare(Scene& scene) {
    const ArRoom room = AddArRoom(scene, {.seated = true, .solid = false});
    AddOwnMap(scene, room);
    AddAnchoredMascot(room);
    AddPlacedBalloon(scene, room);

    SceneObject& hud = AddCanvas(scene, "Hud");
    AddHomeButton(hud);
    AddPicturePrompts(scene.Create("Prompts"), room);
    auto& mapRoom = hud.Add<MapRoom>();
    mapRoom.status = AddMessage(hud, "Status", "📡", "Connecting...", {kBottom, {0, 92}, {520, 76}}, kTeal);
    mapRoom.friendsMap = AddFriendsMap(scene);
}

}  // namespace tk::scenes
