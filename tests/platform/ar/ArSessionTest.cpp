/*
 * Checks the tracking of a printed picture by feeding the session frames made on the spot. Film
 * writes pictures of the print at known poses into a temporary folder, ProvideCamera takes that
 * folder as the camera, and Open then builds the room and listens for tracked images. Running
 * frames lets the session consume the pictures, after which the pose it found is compared with the
 * one that was filmed. Without a working camera the simulated room stands in, and the remaining
 * tests cover that change and the room itself.
 */
#include "app/Cameras.h"
#include "platform/ar/PictureTracker.h"
#include "platform/ar/SimulatedRoom.h"
#include "platform/device/Files.h"
#include "platform/input/Input.h"
#include "playtest/PrintPhotos.h"
#include "scenes/look/ArRoom.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

class ArSession : public testing::Test {
protected:
    void Open(const scenes::ArRoomSetup& setup = {}) {
        phone.scene.Assemble([&] { room.emplace(scenes::AddArRoom(phone.scene, setup)); });
        // Remembers the image reported last, preferring a new one. Each change must therefore
        // bring at least one added or updated image.
        room->images.onChanged.Add([this](const TrackedImageChanges& changes) {
            image = changes.added.empty() ? changes.updated.front() : changes.added.front();
        });
    }
    // The pose is that of the print as seen from the camera, and the file names give the order of
    // the frames.
    void Film(const std::string& name, const Pose& picture, bool showsPrint = true) const {
        const playtest::Photo photo{.picture = picture, .showsPrint = showsPrint, .width = 640, .height = 360};
        WriteFileAtomically(frames.path / name, playtest::Photograph(*print, photo).EncodePng());
    }
    // Taking the camera's pose out of the image's gives the print relative to the camera, which
    // can be compared with the filmed pose wherever the world's origin lies.
    Pose PictureAsSeen() const { return Inverse(room->camera.transform().GetPose()) * image->transform().GetPose(); }

    TemporaryFolder frames;
    Phone phone;
    TexturePtr print = LoadTexture("ar/map.png");
    std::optional<scenes::ArRoom> room;
    Ref<TrackedImage> image;
};

TEST_F(ArSession, TheCameraFindsFollowsAndLosesThePrintAndThenHoldsStill) {
    const Pose first = playtest::PrintAhead(0.4f, 40, 25);
    // Multiplied from the left, the small shift and turn apply in the camera's space, as if the
    // phone had moved slightly between frames.
    const Pose second = Pose{{0.01f, 0, 0.01f}, Quat::Euler(1, 1, 2)} * first;
    // The sequence is an empty view, the print at two poses, then an empty view again, for
    // finding, following and losing it.
    Film("0.png", first, false);
    Film("1.png", first);
    Film("2.png", second);
    Film("3.png", second, false);
    app::ProvideCamera(phone, frames.path);
    Open({.showsPlanes = true});

    phone.RunFrames(3);
    EXPECT_FALSE(image);
    EXPECT_TRUE(room->camera.backdropPicture);
    // The print is laid out around the phone, which stays where it was when it first sees it.
    const Vec3 unseen = room->camera.transform().Position();
    bool firstSight = true;
    for (const Pose& truth : {first, second}) {
        phone.RunFrames(2);
        ASSERT_TRUE(image);
        // True on the first pass only. At the second pose the phone itself is taken to have moved,
        // so its position may differ.
        if (std::exchange(firstSight, false)) {
            EXPECT_THAT(room->camera.transform().Position(), IsNear(unseen, 1e-3f));
        }
        EXPECT_EQ(image->trackingState, TrackingState::Tracking);
        EXPECT_THAT(PictureAsSeen().position, IsNear(truth.position, 0.002f));
        EXPECT_LT(Angle(PictureAsSeen().rotation, truth.rotation), 0.5f);
    }
    EXPECT_THAT(image->transform().Forward(), IsNear(kUp, 1e-4f));
    ASSERT_EQ(room->planes.Planes().size(), 1u);
    EXPECT_TRUE(room->planes.Planes().front()->renderer->IsEnabled()) << "the table the camera found is marked";
    // 60 degrees across a 16:9 frame.
    EXPECT_NEAR(room->camera.fieldOfView, 36, 0.1f);
    const Rect shown = room->camera.backdropPicture.uv;
    EXPECT_THAT(shown.Center(), IsNear(Vec2{0.5f, 0.5f}, 1e-4f)) << "the screen shows the middle of the picture";
    EXPECT_GE(shown.Min().y, 0);
    EXPECT_LE(shown.Max().y, 1);

    // Once the print is out of sight there is nothing to measure from, so the camera must keep its
    // last position and not drift or jump back.
    const Vec3 heldAt = room->camera.transform().Position();
    phone.RunFrames(2);
    EXPECT_EQ(image->trackingState, TrackingState::Limited);
    EXPECT_EQ(room->camera.transform().Position(), heldAt);
}

TEST_F(ArSession, TheCamerasWidthIsTakenFromItsSettingFrom20To140Degrees) {
    const struct {
        const char* degrees;
        float taken;  ///< 0 when it is refused
    } cases[] = {{"20", 20}, {"90", 90}, {"140", 140}, {"19.5", 0}, {"141", 0}, {"wide", 0}};
    for (const auto& c : cases) {
        // The setting belongs to the whole process, so it is removed after the loop, before
        // another test can read it. The checks inside do not end the test early, so that line is
        // reached even when one fails.
        setenv("TALLYKART_CAMERA_FOV", c.degrees, 1);
        if (c.taken == 0) {
            EXPECT_THROW(app::ProvideCamera(phone, frames.path), std::invalid_argument) << c.degrees;
        } else {
            EXPECT_NO_THROW(app::ProvideCamera(phone, frames.path)) << c.degrees;
            EXPECT_EQ(phone.Find<ArCameraSettings>()->horizontalFieldOfView, c.taken);
        }
    }
    unsetenv("TALLYKART_CAMERA_FOV");
}

TEST_F(ArSession, ACameraThatCannotBeOpenedIsReportedOnceAndTheSimulatedRoomTakesOver) {
    // Nothing exists at this path. Providing the camera does not fail yet: the error shows up
    // while frames run, and ten of them must log it once.
    app::ProvideCamera(phone, frames.path / "video9");
    Open();
    phone.RunFrames(10);
    EXPECT_EQ(phone.CountLogged("The camera failed"), 1);
    EXPECT_TRUE(room->origin.simulatedRoom->object().IsActive());
}

TEST_F(ArSession, AfterAnUnreadableFrameTheSimulatedPrintLiesWhereTheRealOneWas) {
    Film("0.png", playtest::PrintAhead(0.4f, 40, 25));
    Film("1.png", playtest::PrintAhead(0.4f, 40, 25));
    WriteFileAtomically(frames.path / "2.png", "not a picture");
    app::ProvideCamera(phone, frames.path);
    Open();
    phone.RunFrames(3);
    // Copied while the camera's picture is still shown, before the broken third frame is reported.
    // The simulated print is later held against this pose.
    const Pose real = image->transform().GetPose();
    EXPECT_TRUE(room->camera.backdropPicture);
    phone.RunFrames(10);
    EXPECT_EQ(phone.CountLogged("The camera failed"), 1);
    EXPECT_TRUE(room->origin.simulatedRoom->object().IsActive());
    EXPECT_FALSE(room->camera.backdropPicture) << "the camera's last picture does not stay behind the room";
    EXPECT_THAT(image->transform().Position(), IsNear(real.position, 1e-3f));
    EXPECT_LT(Angle(image->transform().Rotation(), real.rotation), 0.2f);
}

TEST_F(ArSession, InTheSimulatedRoomTheMouseFindsThePrintAndRaysHitOnlyWithinPlanes) {
    Open({.seated = true});
    phone.RunFrames(2);
    EXPECT_FALSE(image);
    // Seated at the table, the phone looks down onto it and finds the table top first, then the floor.
    ASSERT_EQ(room->planes.Planes().size(), 2u);
    EXPECT_THAT(room->planes.Planes()[0]->transform().Position(), IsNear(Vec3{-2.3f, 0.6f, 3.6f}, 1e-3f));
    EXPECT_FALSE(room->planes.Planes()[0]->renderer->IsEnabled()) << "unless asked, nothing is drawn over the table";
    // Turns the view as a user would, by moving the mouse down with the right button held, until
    // the print on the table comes into sight.
    Input::Current().ReportKey("Mouse Right", true);
    Input::Current().ReportMouseMove({}, {0, -230});
    phone.RunFrames(2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->trackingState, TrackingState::Tracking);
    // The sheet on the table is the picture that the phone looks for, as large as it is printed, and where it is
    // found: the race laid out on it covers its map.
    const SceneObject* sheet = phone.scene.FindByName("MapPrint");
    ASSERT_TRUE(sheet);
    const Bounds drawn = sheet->Get<MeshRenderer>()->mesh->GetBounds();
    // The mesh's bounds are in its own units, so the world scale is needed before the width can be
    // compared with the printed one.
    const Vec3 size = Scale(drawn.Size(), sheet->transform.WorldScale());
    EXPECT_NEAR(size.x, room->origin.referenceImage.printedWidth, 1e-3f);
    EXPECT_NEAR(size.z / size.x, static_cast<float>(print->Height()) / static_cast<float>(print->Width()), 0.01f);
    EXPECT_THAT(sheet->transform.ToWorld(drawn.Center()), IsNear(image->transform().Position(), 0.01f));

    std::vector<PlaneHit> hits;
    ASSERT_TRUE(room->raycasts.Raycast({640, 360}, hits));
    EXPECT_THAT(hits[0].pose.position, IsNear(image->transform().Position(), 0.01f));
    // This ray starts far above the middle of the view and meets neither the table top nor the
    // floor within their edges.
    EXPECT_FALSE(room->raycasts.Raycast({640, 1000}, hits));

    SceneObject& toy = phone.scene.Create("Toy", image->transform().Position());
    // The toy is created on its own in the scene. The anchor has to carry it along when the origin
    // is moved and turned, so that after a frame it still lies on the image.
    toy.Add<Anchor>();
    room->origin.transform().SetPose({{1, 2, 3}, Quat::Euler(0, 70, 0)});
    // With the planes gone the ray that hit before must miss, which shows that hits come from
    // planes still present.
    room->planes.DestroyAtOnce();
    EXPECT_FALSE(room->raycasts.Raycast({640, 360}, hits));
    phone.RunFrames();
    EXPECT_THAT(toy.transform.Position(), IsNear(image->transform().Position(), 1e-4f));
}

}  // namespace
}  // namespace tk::test
