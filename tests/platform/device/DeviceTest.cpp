/*
 * Checks the phone's own services against the real file system and simulated frames: preferences,
 * leftover drafts, touch input and the camera. The preference tests put a file in a temporary
 * folder, start a phone or open a Preferences on it, then look at the values, the log and the
 * files left behind. Two of them change state wider than themselves, the rename refusal and the
 * descriptor limit, and must put it back before they end.
 */
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/device/Files.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/Phone.h"

namespace tk::test {

TEST(Preferences, OutliveTheRun) {
    const TemporaryFolder folder;
    // Quotes and line breaks also delimit entries in the file, so key and value both need escaping
    // to come back whole.
    const std::string awkward = "a \"b\"\nend\\";
    {
        // The block ends the first phone before the second starts, so the values read below have
        // come through the folder.
        Phone phone({.dataFolder = folder.path});
        Prefs().SetInt("level", -1);
        Prefs().SetString(awkward, awkward);
    }
    const Phone phone({.dataFolder = folder.path});
    EXPECT_EQ(Prefs().GetInt("level"), -1);
    EXPECT_EQ(Prefs().GetString(awkward), awkward);
    EXPECT_EQ(Prefs().GetString("level"), "");
}

// What the file system answers to a rename that must not replace, as some refuse it: 0 for none of that.
std::atomic<int> renameWithoutReplacingRefusal = 0;

}  // namespace tk::test

// Stands in for the C library's, which the code under test calls, to play a file system without that rename.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept {
    // A plain rename goes through even while a refusal is set.
    if (const int refusal = tk::test::renameWithoutReplacingRefusal; refusal != 0 && (flags & RENAME_NOREPLACE)) {
        errno = refusal;
        return -1;
    }
    // The raw system call avoids calling this very function again, and it reports failure the same
    // way, with -1 and errno.
    return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

namespace tk::test {

TEST(Preferences, ADamagedFileIsSetAside) {
    const char* const asides[] = {"preferences.txt.damaged", "preferences.txt.damaged-2", "preferences.txt.damaged-3"};
    const char* const contents[] = {"int \"level\" 1\n", "int \"level\" x\nend\n", "\x01\x02"};
    for (const int refusal : {0, EINVAL, ENOSYS}) {
        SCOPED_TRACE(refusal);
        renameWithoutReplacingRefusal = refusal;
        // One folder throughout, so that each file set aside must keep those before it.
        const TemporaryFolder folder;
        for (int i = 0; i < 3; ++i) {
            // In the third round the first two names are taken, so the file must go to damaged-3
            // with the earlier two untouched.
            WriteFileAtomically(folder.path / "preferences.txt", contents[i]);
            const Phone phone({.dataFolder = folder.path});
            EXPECT_FALSE(Prefs().HasKey("level"));
            EXPECT_EQ(phone.CountLogged("were damaged"), 1);
            // Writing works again straight after the damage, and the file is read while the phone
            // still runs, so saving cannot wait for its end.
            Prefs().SetInt("volume", i);
            EXPECT_EQ(ReadFile(folder.path / "preferences.txt"), fmt::format("int \"volume\" {}\nend\n", i));
            for (int before = 0; before <= i; ++before) {
                EXPECT_EQ(ReadFile(folder.path / asides[before]), contents[before]);
            }
        }
    }
    // The refusal is shared by the whole program and would otherwise reach later tests.
    renameWithoutReplacingRefusal = 0;
}

TEST(Preferences, AFileThatCannotBeOpenedForNowIsLeftWhereItIsAndNotWrittenOver) {
    const TemporaryFolder folder;
    const auto file = folder.path / "preferences.txt";
    const std::string saved = "int \"level\" 4\nend\n";
    WriteFileAtomically(file, saved);
    const Phone phone;
    Preferences preferences;
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // No descriptor is left for the file, as in a process that has opened too many.
    rlimit none = limit;
    // New descriptors must lie below the soft limit, so 0 makes every open fail. The hard limit
    // stays, which allows raising the soft one again.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    preferences.Open(file);
    // Restored before the checks, since ReadFile and the directory listing need descriptors.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

    EXPECT_EQ(phone.CountLogged("cannot be read now (Too many open files)"), 1);
    EXPECT_FALSE(preferences.HasKey("level"));
    preferences.SetInt("volume", 3);
    EXPECT_EQ(preferences.GetInt("volume"), 3);
    EXPECT_EQ(ReadFile(file), saved);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

/// Runs the work on a thread of its own that is held to the files' permissions, even as root.
void WithoutOverridingPermissions(const std::function<void()>& work) {
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> capabilities{};
        // A failed assertion here leaves just the thread's function, so the work is skipped and
        // the test is marked as failed.
        ASSERT_EQ(syscall(SYS_capget, &header, capabilities.data()), 0);
        for (auto& part : capabilities) part.effective = 0;
        // Capabilities belong to each thread, so the rest of the tests keep theirs.
        ASSERT_EQ(syscall(SYS_capset, &header, capabilities.data()), 0);
        work();
    }).join();
}

TEST(Preferences, AFileThatCannotBeReadIsSetAsideUnread) {
    const std::string saved = "int \"level\" 1\nend\n";
    for (const bool isFolder : {false, true}) {
        const TemporaryFolder folder;
        const auto file = folder.path / "preferences.txt", aside = folder.path / "preferences.txt.unreadable";
        if (isFolder) {
            std::filesystem::create_directory(file);
        } else {
            WriteFileAtomically(file, saved);
            std::filesystem::permissions(file, std::filesystem::perms::none);
        }
        WithoutOverridingPermissions([&] {
            const Phone phone({.dataFolder = folder.path});
            EXPECT_EQ(phone.CountLogged("The preferences could not be read"), 1);
            EXPECT_FALSE(Prefs().HasKey("level"));
            Prefs().SetInt("volume", 3);
        });
        if (isFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(aside));
        } else {
            EXPECT_EQ(ReadFile(aside), saved);
        }
        EXPECT_EQ(ReadFile(file), "int \"volume\" 3\nend\n");
    }
}

TEST(Files, TheNextStartRemovesTheDraftsOfSavesThatWereKilled) {
    const TemporaryFolder folder;
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    // Until it is reaped, an ended child still holds its process id and would pass for a living
    // writer.
    waitpid(ended, nullptr, 0);
    const auto draftOf = [](pid_t writer, std::string_view file = "preferences.txt") {
        return fmt::format("{}.{}.tmp", file, writer);
    };
    // Another program in a shared folder may name its drafts as we do; only those of our own files are ours.
    const std::vector<std::string> kept = {"preferences.txt",
                                           draftOf(getpid()),
                                           draftOf(getppid()),
                                           "notes.tmp",
                                           "notes.x.tmp",
                                           draftOf(ended, "notes.txt"),
                                           draftOf(ended, "old-preferences.txt")};
    for (const std::string& name : kept) WriteFileAtomically(folder.path / name, "end\n");
    // An abandoned draft has both a dead writer and a file name of ours; the kept ones lack at
    // least one of these.
    const std::vector<std::string> abandoned = {draftOf(ended), draftOf(ended, "MyDrawing.png")};
    for (const std::string& name : abandoned) WriteFileAtomically(folder.path / name, "int \"lev");

    const Phone phone({.dataFolder = folder.path});
    for (const std::string& name : abandoned) EXPECT_FALSE(std::filesystem::exists(folder.path / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(folder.path / name)) << name;
}

TEST(Input, APressAndItsReleaseInOneFrameAreBothSeen) {
    Phone phone;
    Input& input = Input::Current();
    // Both reports arrive before a frame runs, so the release is held for the second frame, and
    // the first shows the press at {5, 6}, not {7, 6}.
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
    // The point is 1 to the right, 0.5 up and 4 ahead of the camera, so it shows beyond the
    // middle, {640, 360}, on both axes.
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
    // At 960 by 720 the width shrinks to 3/4, so the vertical angle opens to 2 atan(4/3 tan 25°),
    // about 63.7 degrees. The wider screen below keeps 50.
    EXPECT_GT(camera.VerticalFieldOfView(), 60);
    EXPECT_THAT(camera.ScreenToWorld({960, 360}, 10), IsNear(atTheRightEdge, 1e-3f));

    Device::Current().screen.width = 1680;
    EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(), 50);
}

}  // namespace tk::test
