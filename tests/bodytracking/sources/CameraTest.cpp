/*
 * Drives a camera source on a simulated phone through a permission request, a change of device, a
 * failed start and being disabled. Each test adds the camera with AddCamera, runs the phone for
 * some frames or seconds, then reads the log, the lifecycle events and the count of open captures.
 * A setting takes effect through OnSettingsApplied or SettingsManager::Apply, so the tests change
 * the value first and apply it afterwards.
 */
#include "bodytracking/core/LocalGraphHelpers.h"
#include "bodytracking/sources/Filming.h"
#include "platform/device/Permissions.h"

namespace tk::body {
namespace {

struct AskingUser : Permissions {
    Answer answer = Answer::None;
    int asked = 0;

    Answer AnswerTo(std::string_view) const override { return answer; }
    // The comparison adds 1 for the camera permission and 0 for another one, so asked counts
    // camera requests alone.
    void Request(std::string_view permission) override { asked += permission == "android.permission.CAMERA"; }
};

TEST_F(Filming, TheCameraOpensOnlyOnceThePermissionIsGranted) {
    const auto user = std::make_shared<AskingUser>();
    phone.Provide<Permissions>(user);
    auto& camera = AddCamera(kBlank);
    phone.RunFor(2);
    EXPECT_EQ(user->asked, 1);
    EXPECT_FALSE(phone.Logged("Not permitted"));
    user->answer = Permissions::Answer::Refused;
    phone.RunFor(1);
    EXPECT_TRUE(phone.Logged("warning: Not permitted to use Camera"));
    EXPECT_EQ(blank.open, 0);

    // The refusal is withdrawn before the settings are applied, so the second attempt has to wait
    // for an answer again and opens the camera only on Granted.
    user->answer = Permissions::Answer::None;
    camera.OnSettingsApplied();
    phone.RunFor(1);
    user->answer = Permissions::Answer::Granted;
    phone.RunFrames(5);
    EXPECT_EQ(blank.open, 1);
    EXPECT_TRUE(camera.Events().IsAlive(0));
}

TEST_F(Filming, AnotherChoiceInTheMenuRestartsTheCameraAndDisablingReleasesIt) {
    auto& camera = AddCamera(kBlank);
    phone.RunFrames(4);
    const ImageFrame& frame = camera.Get(0, ImageFrameIndex::DEFAULT);
    EXPECT_EQ(frame.Name(), "Blank");
    // The camera is already running when the record is made, and the expected list still opens
    // with a Ready0 for it.
    EventRecord events(camera.Events());

    phone.scene.FindByName("WebCam Index")->Get<Dropdown>()->SetValue(kDemo);
    SettingsManager::Apply();
    EXPECT_EQ(blank.open, 0);
    phone.RunFrames(7);
    EXPECT_EQ(events.Take(), "Ready0 TimedOut0 Disposed0 Ready0 Resumed0 Updated0 Updated0");
    EXPECT_TRUE(phone.Logged("Started Webcam: Demo take successfully @80x60"));

    camera.SetEnabled(false);
    EXPECT_EQ(frame.Texture(), nullptr);
    EXPECT_FALSE(SettingsManager::HasSetting("WebCam Index"));
    phone.RunFrames();
    EXPECT_EQ(phone.scene.FindByName("WebCam Index"), nullptr) << "its row leaves the menu";
    camera.SetEnabled(true);
    phone.RunFrames(2);
    EXPECT_NE(phone.scene.FindByName("WebCam Index"), nullptr) << "and comes back with the camera";
}

TEST_F(Filming, ACameraThatIsNotThereOrSendsNoRealPictureNeverBecomesReady) {
    auto& camera = AddCamera(2);
    phone.RunFrames(3);
    EXPECT_TRUE(phone.Logged("The webcam device 2 is out of range. Detected 2 devices..."));
    for (const auto& [index, name] : {std::pair{0, "Blank"}, {1, "Demo take"}, {2, "UNKNOWN"}, {-1, "UNKNOWN"}}) {
        EXPECT_EQ(LocalGraphHelpers::GetCameraName(index), name) << index;
    }

    phone.expectsExceptions = true;
    // A 16 by 16 picture does not count as real, while 17 by 17 does. After 2000 frames of the
    // small one the capture is still held, and it is released when the phone runs on.
    blank.size = 16;
    camera.cameraSettings.cameraIndex.Set(kBlank);
    camera.OnSettingsApplied();
    phone.RunFrames(2000);
    EXPECT_EQ(blank.open, 1);
    phone.RunFrames();
    EXPECT_TRUE(phone.Logged("Failed to start WebcamBlank"));
    EXPECT_EQ(blank.open, 0);
    EXPECT_FALSE(camera.Events().IsReady(0));

    blank.size = 17;
    camera.OnSettingsApplied();
    phone.RunFrames(2);
    EXPECT_TRUE(camera.Events().IsReady(0));

    // Switched off while it still waits for a real picture, it lets go of the camera and waits no more.
    blank.size = 16;
    camera.OnSettingsApplied();
    phone.RunFrames(3);
    EXPECT_EQ(blank.open, 1);
    camera.SetEnabled(false);
    phone.RunFrames(3);
    EXPECT_EQ(blank.open, 0);
    // The 1 is the failure logged earlier in this test; this wait adds none.
    EXPECT_EQ(phone.CountLogged("Failed to start WebcamBlank"), 1);
}

}  // namespace
}  // namespace tk::body
