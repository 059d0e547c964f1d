/*
 * Checks how landmark text sent over UDP ends up in the pose and hand providers. The first tests
 * call the text functions in stream and the thread hand-over directly; the rest use real sockets
 * on this machine. Their fixture captures standard output, adds a client and runs frames until it
 * has a port, then sends a datagram and keeps the phone going until a provider reports an update.
 * A test reads the providers after that point, because the text arrives on another thread and is
 * applied through the phone's mailbox.
 */
#include <cstdlib>
#include <ctime>

#include "bodytracking/Feed.h"
#include "bodytracking/Sender.h"
#include "bodytracking/sources/server/RemoteGraphSolutions.h"
#include "platform/device/Files.h"
#include "platform/device/Mailbox.h"

namespace tk::body {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Text after the last terminator is dropped, so "a<EOM>b" gives just "a", while two terminators in
// a row give two empty messages.
TEST(LandmarkStream, OnlyTerminatedMessagesCount) {
    EXPECT_THAT(stream::Messages("a<EOM>b<EOM>"), ElementsAre("a", "b"));
    EXPECT_THAT(stream::Messages("a<EOM>b"), ElementsAre("a"));
    EXPECT_THAT(stream::Messages("<EOM><EOM>"), ElementsAre("", ""));
    EXPECT_THAT(stream::Messages("a"), ElementsAre());
}

TEST(LandmarkStream, ALineNeedsAKnownIndexAndThreeFiniteNumbers) {
    // Spaces round a number, a plus sign, a trailing carriage return and surplus fields are all
    // tolerated.
    for (const char* good : {"20|1|-2|0.5", " +20 | 1.0 |-2e0|.5\r", "20|1|-2|0.5|more"}) {
        const auto point = stream::ParseLine(good, 21);
        ASSERT_TRUE(point) << good;
        EXPECT_EQ(point->index, 20);
        EXPECT_EQ(point->position, (Vec3{1, -2, 0.5f}));
    }
    // With 21 points the highest index is 20, so 21 is already refused. 1e39 is a well-formed
    // number but overflows a float, and 99999999999 overflows a 32-bit index.
    for (const char* bad : {"", "1|2|3", "one|1|2|3", "1.5|1|2|3", "21|1|2|3", "-1|1|2|3", "0|1|y|3", "0|1,5|2|3",
                            "0|nan|2|3", "0|1|inf|3", "0|1|2|1e39", "99999999999|1|2|3"}) {
        EXPECT_FALSE(stream::ParseLine(bad, 21)) << bad;
    }
}

TEST(LandmarkStream, HeadersShareLinesOutBetweenTheHands) {
    std::string blocks;
    // Lines ahead of the first header count as the right hand, and the blank line vanishes. The
    // first "Left" is followed at once by "Right" and so yields no block. "Left\r" is not an exact
    // header, so it stays an ordinary line of the right hand's block.
    for (const auto& [hand, lines] : stream::HandBlocks("a\n \nLeft\nRight\nb\nLeft\r\nLeft\nc\nd")) {
        blocks += fmt::format("{}:{} ", EnumName(hand), fmt::join(lines, ","));
    }
    EXPECT_EQ(blocks, "RIGHT:a RIGHT:b,Left\r LEFT:c,d ");
}

TEST(LandmarkStream, ControlCharactersAreEscapedForTheConsole) {
    // Newlines and whole printable UTF-8 characters pass through. The bytes c2 9b are valid UTF-8
    // too, but encode a control character, so both are written out, as is the lone 9b that is no
    // valid UTF-8 at all.
    EXPECT_EQ(stream::Escaped("é\n\x1b[2J\r\xc2\x9b\x9b"), "é\n\\x1b[2J\\x0d\\xc2\\x9b\\x9b");
}

TEST(HandOver, KeepsTheNewestInOneLetterAndDropsThemWithItsOwner) {
    test::Phone phone;
    std::vector<int> applied;
    std::optional<HandOver<int>> handOver(std::in_place, 3, [&](int value) { applied.push_back(value); });
    // Joining before the mailbox is read makes the count of letters final: a thousand sends from
    // another thread must have shared one.
    std::thread([&] {
        for (int i = 0; i < 1000; ++i) handOver->Send(i);
    }).join();
    const auto letters = phone.mailbox->TakeAll();
    ASSERT_EQ(letters.size(), 1);
    letters[0]();
    // This value is still waiting when its owner goes, so the frames run afterwards must not apply
    // it.
    handOver->Send(0);
    handOver.reset();
    phone.RunFrames();
    EXPECT_THAT(applied, ElementsAre(997, 998, 999));
}

/// The clients' console output is caught for the length of a test.
struct Server : BodyTest {
    Server() { testing::internal::CaptureStdout(); }
    // The capture has to end here even if the test never read it, since GoogleTest allows one
    // capture of standard output at a time. What was caught is printed when the test failed.
    ~Server() override {
        const std::string rest = Console();
        if (HasFailure()) std::fputs(rest.c_str(), stdout);
    }
    // Disabling the clients first stops their output before the capture is closed. They stay
    // disabled, so a test calls this last; a second call, such as the destructor's, gets an empty
    // string.
    std::string Console() {
        for (auto* client : phone.scene.FindAll<RemoteGraphServerSolution>()) client->SetEnabled(false);
        return std::exchange(capturing, false) ? testing::internal::GetCapturedStdout() : "";
    }

    // Port 0 lets the system pick a free one, which ListeningPort then tells. The port is set
    // while the component is being added, ahead of the frames in which it starts to listen.
    template <class Client>
    Client& Listen(int port = 0) {
        auto& client = phone.Add<Client>([&](Client& c) { c.port = port; });
        phone.RunFrames();
        return client;
    }
    /// Sends a message and returns once that provider has had an update.
    void Deliver(auto& client, IProviderLifecycle& last, const std::string& message) {
        const Tracked waiting;
        bool arrived = false;
        // The handler is in place before the datagram leaves, so a quick update cannot be missed.
        last.OnUpdated().Add(waiting, [&](int) { arrived = true; });
        SendDatagram(client.ListeningPort().value(), message + "<EOM>");
        ASSERT_TRUE(AwaitThreads(phone, [&] { return arrived; }));
    }

    bool capturing = true;
};

TEST_F(Server, WorldSignsFollowTheTwoFlags) {
    auto& pose = Listen<RemoteGraphPoseSolution>();
    auto& hands = Listen<RemoteGraphHandsSolution>();
    // For the point 1, 2, 3 the y sign is always turned and z is turned unless flip is set. The
    // hand's x is turned when the two flags differ, the body's x when they agree.
    const struct {
        bool flip, mirror;
        Vec3 hand, body;
    } cases[] = {{false, false, {1, -2, -3}, {-1, -2, -3}},
                 {false, true, {-1, -2, -3}, {1, -2, -3}},
                 {true, false, {-1, -2, 3}, {1, -2, 3}},
                 {true, true, {1, -2, 3}, {-1, -2, 3}}};
    for (const auto& c : cases) {
        pose.isBackFacingCamera = hands.isBackFacingCamera = c.flip;
        pose.mirror = hands.mirror = c.mirror;
        // "*||*" parts the sections: world points, then normalized ones, and a third that must
        // have no effect. The junk line is skipped. The normalized y is counted from the other
        // end, so 0.75 becomes 0.25, whatever the flags.
        const std::string message = "junk\n4|1|2|3\n*||*4|0.25|0.75|-0.1*||*4|9|9|9";
        // The empty message ahead of it is not counted.
        Deliver(pose, pose.NormalizedLandmarks().Events(), "<EOM>" + message);
        Deliver(hands, hands.NormalizedLandmarks().Events(), message);
        EXPECT_EQ(pose.Landmarks().Get(0, 4), (Landmark{c.body, 1, 1}));
        EXPECT_EQ(hands.Landmarks().Get(1, 4), (Landmark{c.hand, 1, 1}));
        EXPECT_EQ(pose.NormalizedLandmarks().Get(0, 4), (NormalizedLandmark{{0.25f, 0.25f, -0.1f}, 1, 1}));
    }
    // Without a header the points went to the right hand, index 1, so the left one never came
    // alive.
    EXPECT_FALSE(hands.Landmarks().Events().IsAlive(0));

    // Over a second of silence leaves the pose where it was but drops its last two values to 0;
    // the hands keep theirs at 1.
    phone.RunFor(1.1f);
    EXPECT_EQ(pose.debugPacketsPerSecond, 4);
    EXPECT_EQ(pose.Landmarks().Get(0, 4), (Landmark{{-1, -2, 3}, 0, 0}));
    EXPECT_EQ(hands.Landmarks().Get(1, 4), (Landmark{{1, -2, 3}, 1, 1}));

    // An empty world section still tells whoever waits that the body is there, and moves nothing.
    EventRecord world(pose.Landmarks().Events());
    Deliver(pose, pose.NormalizedLandmarks().Events(), "*||*4|0.5|0.5|0");
    EXPECT_EQ(world.Take(), "Ready0 Resumed0 Updated0");
    EXPECT_EQ(pose.Landmarks().Get(0, 4), (Landmark{{-1, -2, 3}, 0, 0}));
}

TEST_F(Server, AnotherProcessMovesTheProviderByTheNextFrame) {
    auto& client = Listen<RemoteGraphPoseSolution>();
    const auto script = AssetPath("body").parent_path().parent_path() / "tools" / "send-demo-take";
    ASSERT_EQ(
        std::system(fmt::format("'{}' pose --frames 1 --port {}", script.string(), *client.ListeningPort()).c_str()),
        0);

    // No frame runs until the parser has posted its result, and then just one.
    std::vector<Mailbox::Letter> letters;
    // The mailbox is emptied on each try without running a frame. After the time limit the loop
    // ends with no letters, and the expectations below fail instead of the test hanging.
    for (const auto giveUp = std::chrono::steady_clock::now() + test::Patience(60);
         (letters = phone.mailbox->TakeAll()).empty() && std::chrono::steady_clock::now() < giveUp;) {
        usleep(1000);
    }
    // TakeAll removed the letters, so they go back in the same order for the single frame to run.
    for (auto& letter : letters) phone.mailbox->Post(std::move(letter));
    phone.RunFrames();
    EXPECT_THAT(client.Landmarks().Get(0, GraphPoseLandmarks::RIGHT_SHOULDER).Position,
                test::IsNear(Vec3{0.18f, 0.44f, 0}, 0.005f));
    EXPECT_TRUE(client.NormalizedLandmarks().Events().IsAlive(0));
}

TEST_F(Server, AStrangerIsIgnoredAndWhatIsShownIsEscaped) {
    auto& client = Listen<RemoteGraphPoseSolution>();
    SendDatagram(*client.ListeningPort(), "0|7|7|7 stranger<EOM>1|7|7|7<EOM>", "127.0.0.2");
    // The text holds no valid point but still raises an update. It is sent after the stranger's
    // datagram, so its arrival shows that the other has had its turn.
    Deliver(client, client.Landmarks().Events(), "\x1b]0;title\a");
    EXPECT_EQ(client.Landmarks().Get(0, 1).Position, Vec3{});
    // A quiet client warns of nothing, and there was nothing to warn of.
    EXPECT_THAT(Console(), testing::AllOf(HasSubstr("(1) \\x1b]0;title\\x07\n"), testing::Not(HasSubstr("stranger")),
                                          testing::Not(HasSubstr("Too slow"))));
}

TEST_F(Server, AListenerThatHearsNothingSleepsAndStillHearsTheNextMessage) {
    auto& client = Listen<RemoteGraphPoseSolution>();
    // Processor time is summed over all threads of the process. A listener that polled without
    // sleeping would use close to 0.4 seconds during the sleep below.
    const auto ProcessorSeconds = [] {
        timespec used{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
    };
    // A phone that waits for a sender must not spend its battery on the wait.
    const double before = ProcessorSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_LT(ProcessorSeconds() - before, 0.05);

    Deliver(client, client.Landmarks().Events(), "2|1|2|3");
    EXPECT_EQ(client.Landmarks().Get(0, 2).Position, (Vec3{-1, -2, -3}));
}

TEST_F(Server, AFloodKeepsOnlyTheNewestHundredMessages) {
    ServerUDP server("127.0.0.1", 0, false, 100);
    server.StartListeningAsync();
    std::string flood;
    // The whole flood is 7890 bytes and fits one datagram. With a limit of 100, messages 900 to
    // 999 remain, so the hundredth one shown is 999.
    for (int i = 0; i < 1000; ++i) flood += fmt::format("{}<EOM>", i);
    SendDatagram(server.Port(), flood);
    ASSERT_TRUE(AwaitThreads(phone, [&] { return server.HasMessage(); }));
    // Console disables just the clients in the scene, so this bare server has to be stopped by
    // hand before the output is read.
    server.Disconnect();
    EXPECT_THAT(Console(), testing::AllOf(HasSubstr("Too slow to keep up"), HasSubstr("(100) 999\n")));
}

TEST_F(Server, APortInUseIsLoggedAndFreedAtOnceByDisabling) {
    auto& first = Listen<RemoteGraphPoseSolution>();
    const int port = first.ListeningPort().value();
    auto& second = Listen<RemoteGraphPoseSolution>(port);
    EXPECT_TRUE(phone.Logged(fmt::format("error: Cannot listen for landmarks on port {}", port)));
    EXPECT_TRUE(second.Landmarks().Events().IsReady(0));
    // A port that cannot be is refused, not cut down to one that can.
    auto& beyond = Listen<RemoteGraphPoseSolution>(65536);
    EXPECT_TRUE(phone.Logged("error: Cannot listen for landmarks on port 65536"));
    EXPECT_FALSE(beyond.ListeningPort());

    first.SetEnabled(false);
    EXPECT_EQ(phone.CountLogged("Bodyloom: Server disconnected"), 1);
    // The temporary socket binds the port and gives it up again within this statement.
    EXPECT_NO_THROW(UdpSocket{port});
    first.SetEnabled(true);
    phone.RunFrames();
    // Enabling the component again does not make it listen again.
    EXPECT_FALSE(first.ListeningPort());
}

TEST_F(Server, AClientCanBeDestroyedInTheMiddleOfAFlood) {
    for (int round = 0; round < 5; ++round) {
        auto& client = Listen<RemoteGraphHandsSolution>();
        // The port is copied because the client is destroyed while this thread still sends. The
        // thread is stopped and joined at the end of each round, when flood goes out of scope.
        const std::jthread flood([port = *client.ListeningPort()](const std::stop_token& stop) {
            while (!stop.stop_requested()) SendDatagram(port, "Left\n1|2|3|4<EOM>\xff|<EOM>");
        });
        ASSERT_TRUE(AwaitThreads(phone, [&] { return client.Landmarks().Events().IsAlive(0); }));
        client.object().Destroy();
        phone.RunFrames(3);
    }
    EXPECT_EQ(phone.CountLogged("Server disconnected"), 5);
}

}  // namespace
}  // namespace tk::body
