/*
 * Checks what cameras and video clips show on a simulated phone, whose clock moves as frames are
 * run. Camera pictures are read after a frame, while a video's picture is brought up to date by
 * the stage's event before drawing, which DrawnPicture fires. Expected pixels come from the demo
 * figure's landmarks, from files that the test writes, or from the same clip drawn at another
 * moment.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/camera/CameraTexture.h"
#include "platform/camera/DemoTake.h"

#include "platform/device/Files.h"
#include "platform/render/Stage.h"
#include "support/Phone.h"

namespace tk {
namespace {

std::vector<Color32> DrawnPicture(const VideoPlayer& player) {
    Stage::Current().onBeforeDraw.Fire();
    // The pixels are copied so that a later drawing cannot alter what is compared.
    return {player.picture->Pixels().begin(), player.picture->Pixels().end()};
}

TEST(CameraTexture, ShowsEachNewPictureInTheTextureThatItFirstGave) {
    test::Phone phone;
    const auto camera = CameraTexture::Play(static_cast<int>(CameraDevices().size()) - 1, {80, 60, 30});
    // Taken before a frame has been run: whoever holds this texture must see later pictures appear
    // in it.
    const TexturePtr shown = camera->Picture();
    phone.RunFor(0.5f);
    ASSERT_GT(camera->UpdateCount(), 1);
    const Texture& latest = *camera->LatestFrame().picture;
    EXPECT_EQ(camera->Picture(), shown);
    EXPECT_EQ(std::pair(shown->Width(), shown->Height()), std::pair(latest.Width(), latest.Height()));
    EXPECT_TRUE(std::ranges::equal(shown->Pixels(), latest.Pixels()));
}

TEST(CameraTexture, AFolderOfFramesPlaysInOrderOfNameOverAndOver) {
    test::Phone phone;
    const TemporaryFolder frames;
    // Written out of order, so that the folder's own listing does not give the order of names.
    for (const std::uint8_t shade : {2, 0, 3, 1}) {
        // The shade goes into the red channel, and PNG loses nothing, so reading red back tells
        // which file is shown.
        WriteFileAtomically(frames.path / fmt::format("{}.png", shade), Texture(4, 4, {shade, 0, 0, 255}).EncodePng());
    }
    phone.Provide<VideoCameras>(FolderCamera(frames.path));
    const auto camera = CameraTexture::Play(0, {4, 4, 30});
    std::vector<int> shown;
    // The cap of 20 frames ends the loop even if the camera gives no updates.
    for (int frame = 0; frame < 20 && shown.size() < 6; ++frame) {
        phone.RunFrames();
        if (camera->UpdatedThisFrame()) shown.push_back(camera->Picture()->GetPixel(0, 0).r);
    }
    EXPECT_THAT(shown, testing::ElementsAre(0, 1, 2, 3, 0, 1));

    // A rate that the menu rounds down to nothing still plays, once a second.
    const auto slow = CameraTexture::Play(0, {4, 4, 0});
    int updates = 0;
    // Three seconds at 60 frames a second. One update a second gives about 3, with one to spare
    // either way for where the first falls.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        phone.RunFrames();
        updates += slow->UpdatedThisFrame();
    }
    EXPECT_GE(updates, 2);
    EXPECT_LE(updates, 4);
}

TEST(CameraTexture, TheDemoTakeDrawsEachPartOfItsFigureWhereItsLandmarksAre) {
    test::Phone phone;
    const auto camera = CameraTexture::Play(static_cast<int>(CameraDevices().size()) - 1, {320, 240, 20});
    phone.RunFrames();
    ASSERT_TRUE(camera->UpdatedThisFrame());
    const Texture& picture = *camera->LatestFrame().picture;
    const demo_take::Figure& figure = demo_take::FigureAt(camera->LatestFrame().number);
    const auto shownAt = [&](Vec3 point) {
        // Shares count from the top of the picture and pixel rows from the bottom, hence the flip:
        // a share of 0.25 in 240 rows is row 180.
        const Vec3 share = demo_take::InPicture(point);
        const Color seen = ToColor(picture.GetPixel(static_cast<int>(share.x * picture.Width()),
                                                    static_cast<int>((1 - share.y) * picture.Height())));
        return Vec3{seen.r, seen.g, seen.b};
    };
    // The shoes are yellow at the toes and the shins blue, the lips red at the corners of the mouth, the eyes dark, the
    // hands skin, and the wall shows between a hand that hangs beside the body and the foot below it.
    const Vec3 yellow{1, 0.82f, 0.25f}, blue{0.21f, 0.52f, 0.9f}, red{0.95f, 0.35f, 0.29f}, dark{0.17f, 0.18f, 0.32f};
    const Vec3 skin{0.91f, 0.69f, 0.51f}, wall{1, 0.94f, 0.81f};
    const auto& body = figure.body;
    const struct {
        Vec3 point, colour;
    } cases[] = {{body[31], yellow},
                 {body[32], yellow},
                 {(body[25] + body[27]) / 2, blue},
                 {(body[26] + body[28]) / 2, blue},
                 {body[9], red},
                 {body[10], red},
                 {body[2], dark},
                 {body[5], dark},
                 {figure.leftHand[0], skin},
                 {figure.rightHand[8], skin},
                 {(body[15] + body[29]) / 2, wall},
                 {(body[16] + body[30]) / 2, wall}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_THAT(shownAt(c.point), test::IsNear(c.colour, 0.15f));
    }
}

TEST(VideoPlayer, ShowsTheFrameOfTheMomentUprightAndLoops) {
    test::Phone phone;
    auto& player = phone.Add<VideoPlayer>([](VideoPlayer& p) { p.clip = VideoClip::Load("videos/intro"); });
    ASSERT_FLOAT_EQ(player.clip.Length(), 7.5f);
    phone.RunFrames();
    const auto first = DrawnPicture(player);
    // Row 0 is the bottom one, so an upside-down picture would have sky and road exchanged.
    const Color sky = ToColor(player.picture->GetPixel(5, 355)), road = ToColor(player.picture->GetPixel(600, 5));
    EXPECT_THAT((Vec3{sky.r, sky.g, sky.b}), test::IsNear(Vec3{0.42f, 0.78f, 0.98f}, 0.05f));
    EXPECT_THAT((Vec3{road.r, road.g, road.b}), test::IsNear(Vec3{0.39f, 0.42f, 0.55f}, 0.05f));

    for (int i = 0; i < 10; ++i) {
        phone.RunFrames(5);
        DrawnPicture(player);
    }
    const auto watched = DrawnPicture(player);
    EXPECT_TRUE(watched != first);

    player.loop = true;
    // One full length later, the loop is back at the same moment of the clip.
    phone.RunFor(7.5f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(DrawnPicture(player) == watched);
    player.Play();
    EXPECT_TRUE(DrawnPicture(player) == first);
    // 1 + 10 * 5 frames, as many as had run when watched was drawn, but now with no drawing in
    // between.
    phone.RunFrames(51);
    EXPECT_TRUE(DrawnPicture(player) == watched) << "skipping frames must give the same picture";

    player.loop = false;
    // The 51 frames took 0.85 s, so 7 s more pass the end at 7.5 s.
    phone.RunFor(7);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(VideoPlayer, DamagedFilesAreRefusedOrCutShort) {
    test::Phone phone;
    const std::string file = *ReadFile(AssetPath("videos/intro.ogv"));
    const auto open = [&](std::size_t skip, std::size_t size) {
        return phone.Find<VideoCodec>()->Open({reinterpret_cast<const std::uint8_t*>(file.data()) + skip, size});
    };
    EXPECT_FALSE(open(0, 0));
    EXPECT_FALSE(open(0, 100));
    // Seven bytes in, the data no longer begins as the file does. Half the file still does, so it
    // opens, with fewer frames.
    EXPECT_FALSE(open(7, 50000));
    EXPECT_LT(open(0, file.size() / 2)->Format().frames, 180);
    EXPECT_THROW(VideoClip::Load("videos/none"), MissingAsset);
}

}  // namespace
}  // namespace tk
