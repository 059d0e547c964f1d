/*
 * Runs the built programs as child processes and judges them by what a user would meet: printed
 * lines, exit codes, the size of the window and the recorded sound. Each run gets a temporary data
 * folder, so no test sees what another has stored. Waits are bounded by the Patience helpers. The
 * last test instead calls SystemOpener within this process, with a shell script as the program
 * that it starts.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <thread>

#include "backends/posix/SystemOpener.h"
#include "playtest/Process.h"
#include "scenes/Scenes.h"
#include "support/GameWindow.h"
#include "support/Phone.h"

namespace tk::app {
namespace {

using testing::HasSubstr;

const std::string kGame = ProgramFolder() / "tallykart";

TEST(Game, IsPlayedWithTheMouseInARealWindowIsHeardAndLeavesCleanly) {
    const TemporaryFolder folder;
    const std::string recording = folder.path / "sound.wav", soundSettings = folder.path / "sound.conf";
    // OpenAL reads this file through ALSOFT_CONF and writes its mix to the recording as 16-bit
    // samples, so the test needs no sound card.
    WriteFileAtomically(soundSettings, "drivers = wave\nsample-type = int16\n[wave]\nfile = " + recording + "\n");
    test::GameWindow window({}, {"ALSOFT_CONF=" + soundSettings});
    window.Click({712, 190});
    ASSERT_TRUE(window.AwaitLine("Scene Fruit"));
    EXPECT_TRUE(window.ClickUntil({640, 300}, "name : Orange"));
    EXPECT_TRUE(window.ClickUntil({66, 654}, "Scene Menu"));
    // The game has ended before the recording is read, so nothing is still being written to it.
    EXPECT_EQ(window.game.Terminate(), 0) << window.game.Output();
    const std::string sound = ReadFile(recording).value_or("");
    // Counts bytes, not samples. As signed bytes, a faint sample of -1 (0xFF 0xFF) counts as 1 and
    // stays under the threshold, and the wave header is far too short to reach a thousand.
    EXPECT_GT(std::ranges::count_if(sound, [](signed char byte) { return std::abs(byte) > 8; }), 1000);
}

TEST(Game, OpensAScene1280By720WideWhenNoSizeIsGiven) {
    const TemporaryFolder data;
    const playtest::VirtualDisplay display;
    playtest::Process game({kGame, "--data-dir", data.path, "--scene", "Fruit"}, display.Environment());
    // The window has to exist before xdotool searches for it, as a search that finds nothing fails
    // at once.
    ASSERT_TRUE(game.AwaitLine("First frame shown", test::PatienceSeconds(60))) << game.Output();
    playtest::Process look({"xdotool", "search", "--name", "Tallykart", "getwindowgeometry", "--shell"},
                           display.Environment());
    EXPECT_EQ(look.Wait(), 0);
    EXPECT_THAT(look.Output(), HasSubstr("WIDTH=1280\nHEIGHT=720\n"));
    EXPECT_EQ(game.Terminate(), 0) << game.Output();
}

TEST(Game, SaysInOneLineWhyItCannotStart) {
    const TemporaryFolder data;
    // Each case's options follow a good --data-dir, so the case with /proc gives that option twice
    // and relies on the later one winning. 1280x5 is refused for its height alone and 9000x720 for
    // its width alone. The last case adds no options and fails only for want of a display.
    const struct {
        std::vector<std::string> options;
        const char* reason;
    } cases[] = {{{"--fast"}, "unknown option --fast"},
                 {{"--scene"}, "--scene needs a value"},
                 {{"--scene", "Moon"}, "no scene named \"Moon\""},
                 {{"--size", "0x5"}, "--size wants"},
                 {{"--size", "1280x5"}, "--size wants"},
                 {{"--size", "9000x720"}, "--size wants"},
                 {{"--data-dir", "/proc/tallykart"}, "cannot write to the data folder"},
                 {{}, "no display"}};
    for (const auto& c : cases) {
        std::vector<std::string> command{kGame, "--data-dir", data.path};
        command.insert(command.end(), c.options.begin(), c.options.end());
        playtest::Process game(command, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"});
        EXPECT_EQ(game.Wait(), 1);
        EXPECT_THAT(game.Output(), HasSubstr(c.reason));
        // A single newline means that the reason came without a usage text or a second message.
        EXPECT_EQ(std::ranges::count(game.Output(), '\n'), 1) << game.Output();
    }
}

TEST(Game, ListsItsScenesOneALineWithoutADisplay) {
    const TemporaryFolder data;
    playtest::Process game({kGame, "--data-dir", data.path, "--list-scenes"},
                           {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"});
    EXPECT_EQ(game.Wait(), 0);
    std::string names;
    for (const SceneEntry& entry : scenes::AllScenes()) names += entry.name + "\n";
    // Compares the whole output, so a stray log line fails the test just as a missing name or
    // another order does.
    EXPECT_EQ(game.Output(), names);
}

TEST(Programs, RefuseADataFolderThatCannotBeUsed) {
    const TemporaryFolder folder;
    // The empty script serves twice: as the playtest program's argument, and as a plain file under
    // which no user, not even root, can create a folder.
    const std::string script = folder.path / "empty.play", underAFile = script + "/data";
    WriteFileAtomically(script, "");
    const std::vector<std::vector<std::string>> programs = {{kGame},
                                                            {ProgramFolder() / "tallykart-server", "--port", "0"},
                                                            {ProgramFolder() / "tallykart-playtest", script}};
    for (const auto& program : programs) {
        for (const auto& [dataFolder, reason] : {std::pair{"", "--data-dir wants a folder"},
                                                 std::pair{underAFile.c_str(), "cannot write to the data folder"}}) {
            std::vector<std::string> command = program;
            // The option goes right behind the program's name, ahead of arguments such as the
            // script's path.
            command.insert(command.begin() + 1, {"--data-dir", dataFolder});
            playtest::Process started(command, {"SDL_VIDEODRIVER=offscreen"});
            // A program that takes the folder runs on, and is stopped when the wait is over.
            ASSERT_TRUE(started.AwaitLine(reason, test::PatienceSeconds(20)))
                << program[0] << " " << dataFolder << ": " << started.Output();
            EXPECT_EQ(started.Wait(), 1);
            EXPECT_EQ(std::ranges::count(started.Output(), '\n'), 1) << started.Output();
        }
    }
}

TEST(Game, NamesAnAssetThatIsMissing) {
    const TemporaryFolder elsewhere;
    std::filesystem::create_directory(elsewhere.path / "assets");
    // The copy stands beside an empty assets folder, so it is the files that are missing and not
    // the folder.
    std::filesystem::copy(kGame, elsewhere.path);
    playtest::Process game({elsewhere.path / "tallykart", "--data-dir", elsewhere.path}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(game.AwaitLine("is missing", test::PatienceSeconds(30))) << game.Output();
    EXPECT_EQ(game.Wait(), 1);
}

TEST(SystemOpener, HandsOverTheLinkAsOneWordThatNoShellReads) {
    const TemporaryFolder folder;
    const std::filesystem::path opener = folder.path / "opener", heard = folder.path / "heard";
    // It keeps the standard streams, and none of the game's other files.
    const int ours = open("/dev/null", O_RDONLY);
    // The script writes its first argument to `heard`, or "wrong files" if standard error is
    // closed or the descriptor `ours` is open in the shell too. As `ours` is opened without
    // O_CLOEXEC, the script would inherit it unless the opener sees to it.
    WriteFileAtomically(opener, fmt::format("#!/bin/sh\nif true >&2 && ! [ -e /proc/$$/fd/{} ]; then printf %s \"$1\" "
                                            "> {}; else printf 'wrong files' > {}; fi\n",
                                            ours, heard.string(), heard.string()));
    chmod(opener.c_str(), 0700);
    // Opening a fifo to read waits for a writer, and reading ends when the writer closes it. So
    // ReadFile below waits for the script without polling.
    mkfifo(heard.c_str(), 0600);
    // The space, quotes, semicolon and `$(...)` would be split or run by a shell, and the text
    // heard would then differ.
    const std::string link = "https://tallykart.example/?a=1 $(echo b); 'c'";
    // An opener that has ended is let go by the next link at the latest, so that none is left behind as a zombie.
    const auto endedOpeners = [] {
        std::set<std::filesystem::path> ended;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string stat = ReadFile(entry.path() / "stat").value_or("");
            // The name in brackets may itself hold spaces or brackets, so the fields are read
            // after the last bracket: `12 (opener) Z 7` gives state Z and parent 7.
            const auto fields = stat.rfind(')');
            char state = 0;
            int parent = 0;
            if (stat.find("(opener)") != std::string::npos &&
                std::sscanf(stat.c_str() + fields + 1, " %c %d", &state, &parent) == 2 && state == 'Z' &&
                parent == getpid()) {
                ended.insert(entry.path());
            }
        }
        return ended;
    };
    // Zombies that are there already are remembered, so that none of them is taken for the first
    // opener below.
    const auto before = endedOpeners();
    backends::SystemOpener system(opener);
    ASSERT_TRUE(system.Open(link));
    EXPECT_EQ(ReadFile(heard), link);
    close(ours);
    std::filesystem::path first;
    // The script closes the fifo before it exits, so having read the link does not yet mean that
    // the process has ended.
    for (const auto giveUp = std::chrono::steady_clock::now() + test::Patience(); first.empty();) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the opener never ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const auto& ended : endedOpeners()) {
            if (!before.contains(ended)) first = ended;
        }
    }
    ASSERT_TRUE(system.Open(link));
    EXPECT_EQ(ReadFile(heard), link);
    // A zombie keeps its folder in /proc until its parent has waited for it, so the folder's
    // absence shows that the second Open did that.
    EXPECT_FALSE(std::filesystem::exists(first)) << "the first opener is still held";
    EXPECT_FALSE(backends::SystemOpener(folder.path / "absent").Open(link));
}

}  // namespace
}  // namespace tk::app
