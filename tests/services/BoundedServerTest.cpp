#include "services/accounts/BoundedServer.h"

#include <httplib.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "support/Patience.h"
#include "support/TcpDevice.h"

namespace tk::services {
namespace {

using test::Patience;
using test::TcpDevice;

class Echo {
public:
    explicit Echo(RequestBounds bounds) : server(MakeBoundedServer("", "", bounds)) {
        server->Post("/echo", [](const auto& in, auto& out) { out.set_content(in.body, "text/plain"); });
        port = static_cast<std::uint16_t>(server->bind_to_any_port("127.0.0.1"));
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
    using Clock = std::chrono::steady_clock;
    const RequestBounds bounds{std::chrono::milliseconds(500), 1024};
    const Echo echo(bounds);
    // Many more than any pool of threads: each one's time begins at its own accept, not when a thread is free.
    std::vector<std::unique_ptr<TcpDevice>> silent;
    for (std::size_t i = 0; i < kHeldConnections / 2; ++i) silent.push_back(std::make_unique<TcpDevice>(echo.port));
    const auto giveUp = Clock::now() + bounds.time + Patience(0.5);
    const auto allLetGo = [&] {
        return std::ranges::all_of(silent, [](const auto& device) { return device->LetGo(); });
    };
    while (!allLetGo() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(allLetGo());

    // Each byte comes well within any wait for the next: only the whole request's time can end it.
    TcpDevice dribbling(echo.port);
    const std::string request = Post("X-Slow: " + std::string(500, 'x') + "\r\n", "");
    std::size_t sent = 0;
    while (sent < request.size() && !dribbling.LetGo() && dribbling.Send(request.substr(sent, 1))) {
        ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LT(sent, request.size()) << "the whole request went through";
    EXPECT_TRUE(dribbling.LetGo());
}

TEST(BoundedServer, WhenFullLetsGoOfTheConnectionThatHasSentTheLeast) {
    const Echo echo({std::chrono::duration_cast<std::chrono::milliseconds>(Patience()), 1024});
    TcpDevice begun(echo.port);
    ASSERT_TRUE(begun.Send("POST /echo HTTP/1.1\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The first to come are held longest without a byte; the one that has begun is older still.
    std::vector<std::unique_ptr<TcpDevice>> idle;
    const std::size_t more = 16;
    for (std::size_t i = 0; i < kHeldConnections + more; ++i) idle.push_back(std::make_unique<TcpDevice>(echo.port));
    const auto letGo = [&] { return std::ranges::count_if(idle, [](const auto& device) { return device->LetGo(); }); };
    const auto giveUp = std::chrono::steady_clock::now() + Patience();
    while (letGo() < static_cast<long>(more + 1) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(letGo(), static_cast<long>(more + 1));
    for (std::size_t i = 0; i <= more; ++i) EXPECT_TRUE(idle[i]->LetGo()) << i;
    EXPECT_FALSE(begun.LetGo());
    ASSERT_TRUE(begun.Send("Content-Length: 2\r\n\r\nhi"));
    EXPECT_EQ(begun.Status(), "200");
}

TEST(BoundedServer, RefusesARequestLongerThanItsBounds) {
    const Echo echo({std::chrono::seconds(5), 1024});
    struct Case {
        std::string request;
        std::string status;
    };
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
