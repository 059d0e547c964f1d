#include "platform/device/Files.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/Phone.h"

namespace tk::test {

TEST(Preferences, OutliveTheRun) {
    const TemporaryFolder folder;
    const std::string awkward = "a \"b\"\nend\\";
    {
        Phone phone({.dataFolder = folder.path});
        Prefs().SetInt("level", -1);
        Prefs().SetString(awkward, awkward);
    }
    const Phone phone({.dataFolder = folder.path});
    EXPECT_EQ(Prefs().GetInt("level"), -1);
    EXPECT_EQ(Prefs().GetString(awkward), awkward);
    EXPECT_EQ(Prefs().GetString("level"), "");
}

TEST(Preferences, ADamagedFileIsSetAside) {
    for (const char* content : {"int \"level\" 1\n", "int \"level\" x\nend\n", "\x01\x02"}) {
        const TemporaryFolder folder;
        WriteFileAtomically(folder.path / "preferences.txt", content);
        const Phone phone({.dataFolder = folder.path});
        EXPECT_FALSE(Prefs().HasKey("level"));
        EXPECT_EQ(ReadFile(folder.path / "preferences.txt.damaged"), content);
    }
}

TEST(Input, APressAndItsReleaseInOneFrameAreBothSeen) {
    Phone phone;
    Input& input = Input::Current();
    input.ReportTouch(0, TouchPhase::Began, {5, 6});
    input.ReportTouch(0, TouchPhase::Ended, {7, 6});
    phone.RunFrames();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.PointerPosition(), (Vec2{5, 6}));
    phone.RunFrames();
    EXPECT_TRUE(input.PointerReleased());
    phone.RunFrames();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(Camera, ScreenAndWorldAgree) {
    Phone phone;
    Camera& camera = phone.Add<Camera>();
    camera.transform().SetPose({{1, 2, 3}, Quat::Euler(20, 50, 0)});
    const Vec3 point = camera.transform().ToWorld({1, 0.5f, 4});
    const Vec3 onScreen = camera.WorldToScreen(point);
    EXPECT_GT(onScreen.x, 640);
    EXPECT_GT(onScreen.y, 360);
    EXPECT_THAT(camera.ScreenToWorld({onScreen.x, onScreen.y}, 4), IsNear(point, 1e-3f));
}

TEST(Camera, KeepsItsSidesOnANarrowerScreen) {
    Phone phone;
    Camera& camera = phone.Add<Camera>();
    camera.fieldOfView = 50;
    camera.keepsWidthOf = 16.0f / 9;
    const Vec3 atTheRightEdge = camera.ScreenToWorld({1280, 360}, 10);

    Device::Current().screen.width = 960;
    EXPECT_GT(camera.VerticalFieldOfView(), 60);
    EXPECT_THAT(camera.ScreenToWorld({960, 360}, 10), IsNear(atTheRightEdge, 1e-3f));

    Device::Current().screen.width = 1680;
    EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(), 50);
}

}  // namespace tk::test
