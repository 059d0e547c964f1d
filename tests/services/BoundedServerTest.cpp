/*
 * Tests the limits on the time and size of a request, over real loopback connections. Echo runs a
 * bounded server on a thread of its own for as long as a test needs it. An ordinary client shows
 * that normal requests pass, while raw connections send what such a client would not: single
 * bytes, half a request, or too much.
 */
#include "services/accounts/BoundedServer.h"

#include <httplib.h>

#include <thread>

#include "support/Patience.h"
#include "support/TcpDevice.h"

namespace tk::services {
namespace {

using test::TcpDevice;

class Echo {
public:
    explicit Echo(RequestBounds bounds) : server(MakeBoundedServer("", "", bounds)) {
        server->Post("/echo", [](const auto& in, auto& out) { out.set_content(in.body, "text/plain"); });
        port = static_cast<std::uint16_t>(server->bind_to_any_port("127.0.0.1"));
        // The port is bound before the thread starts, so it is known at once. The wait below
        // matters for the destructor: a stop() before the server runs would have no effect, and
        // join() would then never return.
        listener = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::yield();
    }
    ~Echo() {
        server->stop();
        listener.join();
    }

    std::unique_ptr<httplib::Server> server;
    std::uint16_t port = 0;
    std::thread listener;
};

// Each header passed in must end in its own line break, as Content-Length follows directly.
std::string Post(std::string_view headers, std::string_view body) {
    return fmt::format("POST /echo HTTP/1.1\r\n{}Content-Length: {}\r\n\r\n{}", headers, body.size(), body);
}

TEST(BoundedServer, AnswersARequestWithinItsBounds) {
    const Echo echo({std::chrono::seconds(5), 1024});
    httplib::Client client("127.0.0.1", echo.port);
    for (int i = 0; i < 3; ++i) {
        const auto answer = client.Post("/echo", "hello", "text/plain");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, "hello");
    }
}

TEST(BoundedServer, LetsGoOfARequestThatComesTooSlowly) {
    const Echo echo({std::chrono::milliseconds(500), 1024});
    // Each byte comes well within any wait for the next: only the whole request's time can end it.
    TcpDevice dribbling(echo.port), silent(echo.port);
    ASSERT_TRUE(silent.Send("POST /echo HTTP/1.1\r\n"));
    // 552 bytes, at least 10 ms apart, take over 5 seconds against a bound of half a second. They
    // stay under 1024, so the size cannot be what ends the request.
    const std::string request = Post("X-Slow: " + std::string(500, 'x') + "\r\n", "");
    std::size_t sent = 0;
    while (sent < request.size() && !dribbling.LetGo() && dribbling.Send(request.substr(sent, 1))) {
        ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LT(sent, request.size()) << "the whole request went through";
    EXPECT_TRUE(dribbling.LetGo());
    // The silent one's time began when a thread took it up, which may be a little after the other's.
    const auto giveUp = std::chrono::steady_clock::now() + test::Patience();
    while (!silent.LetGo() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(silent.LetGo());
}

TEST(BoundedServer, RefusesARequestLongerThanItsBounds) {
    const Echo echo({std::chrono::seconds(5), 1024});
    struct Case {
        std::string request;
        std::string status;
    };
    // The bound covers the whole request, not the body alone. The long header makes 1063 bytes
    // with a body of only 10; a body of exactly 1024 makes 1069 with its head; and 900 makes 944,
    // which passes.
    const std::string longLine = "X-Long: " + std::string(1000, 'x') + "\r\n";
    for (const auto& [request, status] : std::vector<Case>{
             {Post(longLine, std::string(10, 'b')), "400"},
             {Post("", std::string(1024, 'b')), "400"},
             {Post("", std::string(900, 'b')), "200"},
         }) {
        TcpDevice device(echo.port);
        device.Send(request);
        EXPECT_EQ(device.Status(), status) << request.substr(0, 60);
    }
}

}  // namespace
}  // namespace tk::services
