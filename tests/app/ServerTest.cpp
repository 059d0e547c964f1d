/*
 * Runs the real server as a child process and reaches it over sockets, as devices would. The
 * fixture starts it on a free port and reads the address from its output, and the phones in the
 * tests connect there. Callers enter a shared room through callbacks while RunUntil steps frames,
 * and Ask sends single account requests. Tests that need the server gone reset it, and may call
 * Start again on the same data folder.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "app/Services.h"
#include "platform/account/AccountBackend.h"
#include "platform/room/RoomListener.h"
#include "playtest/Process.h"
#include "support/Patience.h"
#include "support/Phone.h"
#include "support/TcpDevice.h"

namespace tk::app {
namespace {

using playtest::Process;
using test::Phone;

const std::string kServer = ProgramFolder() / "tallykart-server";

/// A phone that enters the room "Den" over real sockets.
class Caller : public RoomListener {
public:
    bool creates = false;
    std::vector<RoomEvent> events;
    std::optional<RoomError> error;

    /// Runs frames in real time; false when the condition has not come true within a generous while.
    bool RunUntil(const std::function<bool()>& done) const {
        const auto giveUp = std::chrono::steady_clock::now() + test::Patience(30);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            // The step equals the sleep, so the device's clock runs at about real time.
            Device::Current().Step(0.003);
        }
        // Asked once more, so that a condition met in the last step counts even when the time is
        // up.
        return done();
    }
    bool Enter(bool asHost) {
        creates = asHost;
        Room().Connect();
        return RunUntil([] { return Room().InRoom(); });
    }

private:
    // A room can be asked for only once connected, so Enter just notes the role and this callback
    // goes on from there.
    void OnConnected() override { creates ? Room().CreateRoom("Den", 20) : Room().JoinRoom("Den"); }
    void OnEvent(const RoomEvent& event) override { events.push_back(event); }
    void OnRoomError(RoomError reason) override {
        // Only the latest error is kept. A NoSuchRoom from an early try remains after the guest
        // has got in, so tests wait for a particular error and not for just any.
        error = reason;
        if (reason == RoomError::NoSuchRoom) Room().JoinRoom("Den");  // the host is not there yet
    }
};

class ServerTest : public testing::Test {
protected:
    ServerTest() { Start(); }

    // May be called again after a reset: the data folder stays the same, but port 0 lets the
    // system pick another port, so `address` is read anew.
    void Start() {
        server.emplace(std::vector<std::string>{kServer, "--port", "0", "--data-dir", folder.path});
        const std::string line = server->AwaitLine("Serving rooms and accounts on", test::PatienceSeconds(60)).value();
        address = ParseServerAddress(line.substr(line.rfind(' ') + 1)).value();
    }

    AccountReply Ask(AccountOperation operation) const {
        Phone phone;
        ProvideServices(phone, address);
        return phone.Find<AccountBackend>()->Send({operation, "ada@example.org", "blue-kart-7"}).get();
    }

    // Declared before `server`, so it is destroyed after it and the folder outlasts the process
    // that writes there.
    test::TemporaryFolder folder;
    std::optional<Process> server;
    ServerAddress address;
};

TEST_F(ServerTest, SeparateProcessesJoinTalkAndHandOver) {
    // Forks before either side has a phone, so that host and guest each open a connection of their
    // own.
    const pid_t host = fork();
    if (host == 0) {
        Phone phone;
        ProvideServices(phone, address);
        Caller& caller = phone.Add<Caller>();
        caller.Enter(true);
        // An event raised before the guest is in the room could miss it, so the host waits for two
        // players.
        caller.RunUntil([] { return Room().Players().size() == 2; });
        Room().RaiseEvent(7, Values{std::uint8_t{1}, 2.5}, {});
        caller.RunUntil([&] { return !caller.events.empty(); });
        Room().Disconnect();
        // Ends the child here, without going on into the guest's half or running exit handlers
        // copied from the parent.
        _exit(0);
    }

    Phone phone;
    ProvideServices(phone, address);
    Caller& guest = phone.Add<Caller>();
    ASSERT_TRUE(guest.Enter(false));
    ASSERT_TRUE(guest.RunUntil([&] { return !guest.events.empty(); }));
    EXPECT_EQ(guest.events[0].sender, 1);
    EXPECT_EQ(guest.events[0].payload, Value(Values{std::uint8_t{1}, 2.5}));
    EXPECT_FALSE(Room().IsMaster());

    // This is the event the host is waiting for. It then disconnects, and the guest, now alone,
    // becomes master.
    Room().RaiseEvent(8, "thanks", {});
    EXPECT_TRUE(guest.RunUntil([] { return Room().IsMaster(); }));

    waitpid(host, nullptr, 0);

    EXPECT_EQ(server->Terminate(), 0);
    EXPECT_TRUE(guest.RunUntil([&] { return guest.error == RoomError::ConnectionLost; }));
}

TEST_F(ServerTest, APortInUseIsAClearError) {
    Process second({kServer, "--port", std::to_string(address.port), "--data-dir", folder.path});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_THAT(second.Output(), testing::ContainsRegex("port [0-9]+: Address already in use"));
}

TEST_F(ServerTest, WithoutAServerTheFirstDeviceServesTheSecond) {
    // Frees the port, on which the first device then serves the second.
    server.reset();
    Phone first;
    ProvideLocalServices(first, address.port);
    ASSERT_TRUE(first.Add<Caller>().Enter(true));

    Phone second;
    ProvideLocalServices(second, address.port);
    ASSERT_TRUE(second.Add<Caller>().Enter(false));
    EXPECT_EQ(Room().Players().size(), 2u);
    EXPECT_FALSE(second.Logged("error"));
}

TEST_F(ServerTest, AnAccountSurvivesAKillAndCanBeDisabled) {
    ASSERT_TRUE(Ask(AccountOperation::CreateUser).user);
    server.reset();
    EXPECT_EQ(Ask(AccountOperation::SignIn).error, AccountError::NetworkRequestFailed);

    Start();
    // The new process shares only the folder with the old one, so the account must have come from
    // disk.
    EXPECT_TRUE(Ask(AccountOperation::SignIn).user);

    // Runs beside the live server, which has to notice the change. The capital A shows that case
    // does not matter in the address.
    EXPECT_EQ(Process({kServer, "--data-dir", folder.path, "--disable", "Ada@example.org"}).Wait(), 0);
    EXPECT_EQ(Ask(AccountOperation::SignIn).error, AccountError::UserDisabled);
}

// The accounts alone may hold a thousand connections and more, which many systems' first limit of files does not allow.
TEST_F(ServerTest, HoldsMoreDevicesThanTheFilesItsSystemFirstAllowsIt) {
    server.reset();
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlim_t few = 64, devices = 200;
    if (files.rlim_max < devices * 2) GTEST_SKIP() << "this system allows no process enough files for the devices";
    rlimit low = files;
    low.rlim_cur = few;
    // A child inherits its parent's limits, so the limit is lowered only while the server starts.
    // It begins with 64 files but may raise that, as the hard limit is untouched. This process
    // needs its own limit back before it opens 200 sockets.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    Start();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);

    std::vector<std::unique_ptr<test::TcpDevice>> idle;
    for (rlim_t i = 0; i < devices; ++i) idle.push_back(std::make_unique<test::TcpDevice>(address.port));
    EXPECT_TRUE(Ask(AccountOperation::CreateUser).user) << "no file was left for the device that signs up";
}

TEST(ServerAddress, IsAHostAndAnOptionalPort) {
    EXPECT_EQ(ParseServerAddress("kart.example.org")->port, kDefaultPort);
    EXPECT_EQ(ParseServerAddress("10.0.0.2:9000")->port, 9000);
    // Ports 0 and 70000 lie outside the usable range of 1 to 65535.
    for (const char* text : {"", ":80", "host:", "host:0", "host:70000", "localhost@example.org", "host/path"}) {
        EXPECT_FALSE(ParseServerAddress(text)) << text;
    }
}

}  // namespace
}  // namespace tk::app
