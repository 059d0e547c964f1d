/*
 * Drives the placing of a map with made-up picture reports and room messages. The first two tests
 * fire the image manager's change event by hand on a single phone and read the resulting poses. In
 * the third, a map's pose travels through a room to a phone that enters after the sender has
 * stopped; the phone made current last is the one that speaks.
 */
#include "race/protocol/GiftEvents.h"
#include "spectator/placement/MapTransform.h"
#include "spectator/placement/OriginRelocators.h"
#include "spectator/placement/Placers.h"
#include "support/Party.h"

namespace tk::test {
namespace {

using namespace spectator;

TEST(MapPlacement, TheFirstTrackedPictureBecomesTheWorldsOriginOnce) {
    for (const bool useImageRotation : {true, false}) {
        Phone phone;
        SceneObject& object = phone.scene.Create("Origin", {5, 1, -2}, {0, 30, 0});
        // At a scale of 100 the picture's local offset of 0.2, 0.7, 1 is 20, 70 and 100 units
        // along the object's axes, so a relocation that ignored the scale would miss the origin
        // widely.
        object.transform.SetLocalScale(kOne * 100);
        auto& image = object.CreateChild("Print", {0.2f, 0.7f, 1}, {-80, 40, 10}).Add<TrackedImage>();
        const Quat turnBefore = object.transform.Rotation();
        auto& relocator = phone.Add<FixedOriginRelocator>([&](FixedOriginRelocator& added) {
            added.trackingOrigin = object.Add<TrackingOrigin>();
            added.trackingOrigin->SetEnabled(false);
            added.trackedImageManager = object.Add<TrackedImageManager>();
            added.planeManager = object.Add<PlaneManager>();
            added.AREnvironment = phone.scene.Create("Track");
            added.useImageRotation = useImageRotation;
        });
        // The relocator must end up with a different PlaneManager, so this reference to the first
        // one has to be empty by the end.
        const Ref<PlaneManager> oldPlanes = relocator.planeManager;
        const auto report = [&](TrackingState state) {
            phone.RunFrames();
            image.trackingState = state;
            relocator.trackedImageManager->onChanged.Fire({.updated = {image}});
        };
        report(TrackingState::Limited);
        EXPECT_FALSE(relocator.AREnvironment->IsActive());

        report(TrackingState::Tracking);
        EXPECT_TRUE(relocator.AREnvironment->IsActive());
        EXPECT_THAT(image.transform().Position(), IsNear(Vec3{}, 1e-3f));
        // For a picture turned by -90 about X the extra 90 leaves no turn at all. Without image
        // rotation the object's own turn must stay as it was.
        const Quat flat = image.transform().Rotation() * Quat::Euler(90, 0, 0);
        EXPECT_LT(useImageRotation ? Angle(flat, {}) : Angle(object.transform.Rotation(), turnBefore), 0.1f);

        const Vec3 placedAt = object.transform.Position();
        // Moving the picture off the origin gives a second placement something to correct; the
        // object must stay exactly where the first one left it.
        image.transform().SetLocalPosition({});
        report(TrackingState::Tracking);
        EXPECT_EQ(object.transform.Position(), placedAt);
        EXPECT_FALSE(oldPlanes);
        EXPECT_EQ(relocator.planeManager->requestedDetectionMode, PlaneDetection::HorizontalAndVertical);
        EXPECT_FALSE(phone.Logged("Set SpecReady"));  // it is not connected
    }
}

// The mascot comes once, beside the first picture found, and goes where that picture goes.
TEST(MapPlacement, AnAnchoredObjectComesOnceBesideTheFirstPictureFound) {
    Phone phone;
    int made = 0;
    constexpr Vec3 kBeside{0.3f, -0.2f, 0.1f};
    TrackedImageManager* images = nullptr;
    phone.scene.Assemble([&] {
        SceneObject& origin = phone.scene.Create("Origin");
        origin.Add<TrackingOrigin>().SetEnabled(false);
        images = &origin.Add<TrackedImageManager>();
        auto& spawner = origin.Add<ImageAnchorSpawner>();
        spawner.offset = kBeside;
        spawner.objectTemplate = [&made](Scene& scene) -> SceneObject& { return ++made, scene.Create("Mascot"); };
    });
    auto& print = phone.scene.Create("Print", {1, 0, 2}, {-90, 40, 0}).Add<TrackedImage>();
    auto& other = phone.scene.Create("Other", {5, 0, 5}).Add<TrackedImage>();
    phone.RunFrames();
    images->onChanged.Fire({.added = {print}});
    images->onChanged.Fire({.added = {other, print}});
    EXPECT_EQ(made, 1);
    const SceneObject* mascot = phone.scene.FindByName("Mascot");
    ASSERT_TRUE(mascot);
    EXPECT_THAT(mascot->transform.Position(), IsNear(print.transform().ToWorld(kBeside), 1e-4f));
    // No frame runs between this move and the check, so the mascot cannot rely on a later update
    // to catch up.
    print.transform().SetPosition({-3, 1, 0});
    EXPECT_THAT(mascot->transform.Position(), IsNear(print.transform().ToWorld(kBeside), 1e-4f));
}

TEST(MapPlacement, APoseReachesLateJoinersAndNothingElseOnItsCodeMovesTheMap) {
    Party party;
    Phone& sam = party.Join();
    auto& sender = sam.Add<MapTransformSender>();
    sender.source = sam.scene.Create("Map", {1, 2, 3}, {0, 90, 0}).transform;
    sender.source->SetLocalScale(kOne * 2);
    sender.sendRate = 0;
    party.RunFor(2.5f);
    EXPECT_EQ(sam.CountLogged("Sent #"), 2);
    // The sender is silent from here on, so the pose that zoe receives on entering is one the room
    // kept.
    sender.SetEnabled(false);

    Phone& zoe = party.AddPhone();
    Transform& map = zoe.scene.Create("Map").transform;
    auto& receiver = zoe.Add<MapTransformReceiver>();
    receiver.target = map;
    receiver.verbose = true;
    party.Enter(zoe);
    sam.MakeCurrent();
    // None of these may move the map: a gift with the right channel name, a pose for another
    // channel, and a bare string under the pose's event code. The one receipt counted is the kept
    // pose.
    Room().Raise(race::GiftConfirm{"ARMap_1", 1, 5});
    Room().Raise(race::MapPose{"ARMap_2", {9, 9, 9}, {}});
    Room().RaiseEvent(race::MapTransformEventCode, std::string("ARMap_1"), {});
    party.RunFrames(3);
    EXPECT_EQ(zoe.CountLogged("Recv #"), 1);
    EXPECT_TRUE(zoe.Logged("[MapTransformReceiver] Channel mismatch: got 'ARMap_2', need 'ARMap_1'"));
    EXPECT_TRUE(zoe.Logged("[MapTransformReceiver] CustomData not object[]"));
    EXPECT_EQ(map.Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(map.LocalScale(), kOne * 2);
}

}  // namespace
}  // namespace tk::test
