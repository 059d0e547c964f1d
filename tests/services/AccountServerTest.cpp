#include "services/accounts/AccountServer.h"

#include <arpa/inet.h>
#include <unistd.h>

#include "backends/curl/HttpAccounts.h"
#include "playtest/Process.h"
#include "playtest/SlowDevices.h"
#include "services/accounts/BoundedServer.h"
#include "support/Patience.h"
#include "support/Phone.h"
#include "support/TcpDevice.h"

namespace tk::services {
namespace {

using backends::HttpAccounts;
using playtest::Process;
using playtest::SlowDevices;
using playtest::SlowLink;
using test::TcpDevice;
using testing::StartsWith;
using enum AccountOperation;

const AccountRequest kCreate{CreateUser, "ada@example.org", "blue-kart-7"};

// Takes mail only from the sender who logs in as "tallykart" with "mail-secret-9". Prints its address, then the
// recipients and the lines of each mail.
constexpr char kMailServer[] = R"(
import asyncio, aiosmtpd.smtp, warnings
warnings.simplefilter("ignore")  # that a login goes in the clear: it stays on this machine
class Printer:
    async def handle_DATA(self, server, session, envelope):
        print("for", *envelope.rcpt_tos)
        print(envelope.content.decode().replace("\r", ""))
        return "250 OK"
def login(server, session, envelope, mechanism, given):
    return aiosmtpd.smtp.AuthResult(success=(given.login, given.password) == (b"tallykart", b"mail-secret-9"))
async def main():
    make = lambda: aiosmtpd.smtp.SMTP(Printer(), hostname="localhost", authenticator=login, auth_required=True,
                                      auth_require_tls=False)
    server = await asyncio.get_running_loop().create_server(make, "127.0.0.1", 0)
    print(f"smtp://127.0.0.1:{server.sockets[0].getsockname()[1]}")
    await server.serve_forever()
asyncio.run(main())
)";

/// Sends the bytes as they are, and gives the answer's status.
std::string StatusFor(std::uint16_t port, const std::string& request) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    std::string answer(12, ' ');
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        send(connection, request.data(), request.size(), MSG_NOSIGNAL);
        recv(connection, answer.data(), answer.size(), MSG_WAITALL);
    }
    close(connection);
    return answer.substr(9);
}

TEST(AccountServer, TheMailGoesOutBySmtpAndItsLinkVerifies) {
    std::optional<Process> mailServer(std::vector<std::string>{"/usr/bin/python3", "-u", "-c", kMailServer});
    const test::TemporaryFolder folder;
    const AccountServer server(
        "127.0.0.1", 0,
        {.dataDir = folder.path,
         .mail = {mailServer->AwaitLine("smtp://", test::PatienceSeconds(60)).value(), "tallykart", "mail-secret-9"}});
    HttpAccounts client({"127.0.0.1", server.Port()});
    const std::string token = client.Send(kCreate).get().token;

    const AccountReply sent = client.Send({.operation = SendVerification, .token = token}).get();
    ASSERT_TRUE(sent.user);
    EXPECT_EQ(sent.outbox, "");
    EXPECT_EQ(mailServer->AwaitLine("for ", test::PatienceSeconds(60)), "for ada@example.org");
    const std::string site = fmt::format("http://127.0.0.1:{}", server.Port());
    const std::string link = mailServer->AwaitLine(site, test::PatienceSeconds(60)).value().substr(site.size());

    EXPECT_EQ(StatusFor(server.Port(), "HEAD " + link + " HTTP/1.1\r\n\r\n"), "200");
    EXPECT_EQ(StatusFor(server.Port(), "GET " + link + " HTTP/1.1\r\n\r\n"), "200");
    EXPECT_EQ(StatusFor(server.Port(), "GET " + link + " HTTP/1.1\r\n\r\n"), "410");
    EXPECT_TRUE(client.Send({.operation = Reload, .token = token}).get().user.value().emailVerified);

    mailServer.reset();
    EXPECT_EQ(client.Send({.operation = SendVerification, .token = token}).get().error, AccountError::Failure);
}

TEST(AccountServer, BadRequestsGetAnError) {
    const test::TemporaryFolder folder;
    const AccountServer server("127.0.0.1", 0, {folder.path});
    const std::string start = "POST /accounts/create HTTP/1.1\r\n";
    const auto post = [&](const std::string& body) {
        return fmt::format("{}Content-Length: {}\r\n\r\n{}", start, body.size(), body);
    };
    for (const std::string& request :
         {post("{"), post("[]"), post(R"({"email": 5})"), post(std::string(2000, '[') + std::string(2000, ']')),
          post(std::string(100000, ' ')), start + "Transfer-Encoding: chunked\r\n\r\n",
          std::string("\x16\x03 junk\r\n\r\n")}) {
        EXPECT_THAT(StatusFor(server.Port(), request), StartsWith("4")) << request.substr(0, 80);
    }
    // A TLS handshake where none is served never ends a line: it is let go at once, not when its time is up.
    TcpDevice handshake(server.Port());
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(handshake.Send(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)));
    EXPECT_EQ(handshake.Status(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
    EXPECT_TRUE(HttpAccounts({"127.0.0.1", server.Port()}).Send(kCreate).get().user);
}

/// A certificate for localhost and its key, in the folder.
std::pair<std::string, std::string> MakeCertificate(const std::filesystem::path& folder) {
    const std::string certificate = folder / "certificate.pem", key = folder / "key.pem";
    EXPECT_EQ(Process({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=localhost", "-keyout",
                       key, "-out", certificate})
                  .Wait(),
              0);
    return {certificate, key};
}

TEST(AccountServer, AnHonestSignInGetsThroughWhileSlowDevicesHangOn) {
    const test::TemporaryFolder folder;
    const auto [certificate, key] = MakeCertificate(folder.path);
    const AccountServer server("127.0.0.1", 0, {folder.path, certificate, key});
    HttpAccounts near({"localhost", server.Port(), certificate, true});
    ASSERT_TRUE(near.Send(kCreate).get().user);

    // More idle and slow devices than the server holds, from many addresses, so that it must choose whom to let go,
    // and each comes back at once. The slow ones begin a TLS handshake and send the rest of its first message a
    // byte a second. The honest devices, one of them on a slow link, must never be the ones let go.
    const auto most = std::chrono::ceil<std::chrono::seconds>(test::Patience(60));
    const SlowDevices slow(server.Port(), kHeldConnections + kHeldConnections / 4, 250,
                           std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), most);
    const auto giveUp = std::chrono::steady_clock::now() + test::Patience();
    while (slow.LetGo() < kHeldConnections / 4 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(slow.LetGo(), kHeldConnections / 4) << "the server was never full";
    const SlowLink link(server.Port(), std::chrono::milliseconds(50));
    HttpAccounts far({"localhost", link.Port(), certificate, true});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near.Send({SignIn, kCreate.email, kCreate.password}).get().user);
        EXPECT_TRUE(far.Send({SignIn, kCreate.email, kCreate.password}).get().user);
    }
    EXPECT_GT(slow.Held(), kHeldConnections / 2);
}

TEST(AccountServer, AHugeRequestIsRefusedEarly) {
    const test::TemporaryFolder folder;
    const AccountServer server("127.0.0.1", 0, {folder.path});
    TcpDevice flood(server.Port());
    std::string lines = "POST /accounts/sign-in HTTP/1.1\r\n";
    while (lines.size() < 1 << 16) lines += "X-Filler: " + std::string(100, 'x') + "\r\n";
    // What the server has not read yet waits in the sockets' buffers, of a few megabytes.
    int sent = 0;
    while (sent < 1024 && flood.Send(lines)) ++sent;
    EXPECT_LT(sent, 512) << "pieces of 64 KiB taken";
    EXPECT_TRUE(HttpAccounts({"127.0.0.1", server.Port()}).Send(kCreate).get().user);
}

TEST(AccountServer, APasswordLeavesTheMachineOnlyOverVerifiedTls) {
    const test::TemporaryFolder folder;
    const auto [certificate, key] = MakeCertificate(folder.path);
    const AccountServer plain("127.0.0.1", 0, {folder.path});
    const AccountServer secure("127.0.0.1", 0, {folder.path, certificate, key});

    // 0.0.0.0 leads to this machine, but is not known to: it stands for another one.
    const backends::AccountEndpoint refused[] = {
        {"0.0.0.0", plain.Port()},
        {"localhost", secure.Port(), "", true},
        {"127.0.0.1", secure.Port(), certificate, true},
    };
    for (const auto& endpoint : refused) {
        EXPECT_EQ(HttpAccounts(endpoint).Send(kCreate).get().error, AccountError::NetworkRequestFailed)
            << endpoint.host;
    }
    EXPECT_TRUE(HttpAccounts({"localhost", secure.Port(), certificate, true}).Send(kCreate).get().user);
}

/// A loopback listener that never accepts: connections wait in its queue of `backlog`, and past it hang.
struct SilentListener {
    explicit SilentListener(int backlog) {
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        if (bind(socketId, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            listen(socketId, backlog) != 0 ||
            getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(socketId); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int socketId = socket(AF_INET, SOCK_STREAM, 0);
    std::uint16_t port = 0;
};

// A listener whose queue is full takes no more connections: their attempts hang as towards a machine that is off.
TEST(AccountServer, ASignInToAServerThatNeverTakesTheConnectionGivesUpSoon) {
    const SilentListener listener(0);
    const TcpDevice queued(listener.port);

    HttpAccounts client({.host = "127.0.0.1", .port = listener.port, .connectSeconds = 0.5});
    auto reply = client.Send({SignIn, kCreate.email, kCreate.password});
    ASSERT_EQ(reply.wait_for(test::Patience(3)), std::future_status::ready) << "still waiting for the connection";
    EXPECT_EQ(reply.get().error, AccountError::NetworkRequestFailed);
}

TEST(AccountServer, StopsEvenWhenItIsStoppedAsSoonAsItStarts) {
    const test::TemporaryFolder folder;
    std::promise<void> done;
    auto stopped = done.get_future();
    // Left behind if it hangs, so that the other tests still run.
    std::thread([dataDir = folder.path, done = std::move(done)]() mutable {
        for (int i = 0; i < 20; ++i) const AccountServer server("127.0.0.1", 0, {dataDir});
        done.set_value();
    }).detach();
    EXPECT_EQ(stopped.wait_for(test::Patience()), std::future_status::ready) << "a server kept listening";
}

// The system takes the connection into the listener's queue, so the request goes out, and no answer ever comes.
TEST(AccountServer, AClientLetGoWhileItsAnswerIsAwaitedStopsWaitingForIt) {
    const SilentListener listener(4);
    auto client = std::make_unique<HttpAccounts>(backends::AccountEndpoint{"127.0.0.1", listener.port});
    auto reply = client->Send({SignIn, kCreate.email, kCreate.password});
    EXPECT_EQ(reply.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    const auto letGo = std::chrono::steady_clock::now();
    client.reset();
    // Far within the answer's own time, which is for a service that waits on a mail server.
    EXPECT_LT(std::chrono::steady_clock::now() - letGo, test::Patience(5));
    EXPECT_EQ(reply.get().error, AccountError::NetworkRequestFailed);
}

}  // namespace
}  // namespace tk::services
