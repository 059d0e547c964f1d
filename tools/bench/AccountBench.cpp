#include <arpa/inet.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "backends/curl/HttpAccounts.h"
#include "bench/Bench.h"
#include "platform/device/Files.h"
#include "playtest/Process.h"

namespace tk::bench::accounts {
namespace {

using enum AccountOperation;

constexpr char kEmail[] = "bench@example.org";
constexpr char kPassword[] = "blue-kart-7";

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
void Rest(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// `tallykart-server` in a process of its own, so that its memory is its own, with one account in it.
class Server {
public:
    Server()
        : process({ProgramFolder() / "tallykart-server", "--port", "0", "--data-dir", data.path}),
          port(ReadPort()),
          accounts({"127.0.0.1", port}) {
        if (!accounts.Send({CreateUser, kEmail, kPassword}).get().user)
            throw std::runtime_error("cannot make an account: " + process.Output());
    }

    /// How long an honest child's device waits to be signed in. A refusal counts at the time it came.
    double SignInSeconds() {
        return SecondsOf([&] { accounts.Send({SignIn, kEmail, kPassword}).get(); });
    }

    /// The most memory the server has held so far.
    double PeakMib() const {
        std::ifstream status(fmt::format("/proc/{}/status", process.Id()));
        for (std::string word; status >> word;) {
            if (word == "VmHWM:" && status >> word) return std::stod(word) / 1024;
        }
        throw std::runtime_error("cannot read the server's memory");
    }

    std::uint16_t Port() const { return port; }

private:
    std::uint16_t ReadPort() {
        const auto line = process.AwaitLine("Serving rooms and accounts on");
        if (!line) throw std::runtime_error("the server did not start: " + process.Output());
        return static_cast<std::uint16_t>(std::stoi(line->substr(line->rfind(':') + 1)));
    }

    TemporaryFolder data;
    playtest::Process process;
    std::uint16_t port;
    backends::HttpAccounts accounts;
};

int Connect(std::uint16_t port) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

/// True once the server has answered or closed the connection.
bool LetGo(int connection) {
    char byte = 0;
    const ssize_t got = recv(connection, &byte, 1, MSG_DONTWAIT);
    return got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}

/// Begins a sign-in and never ends it: header lines follow one byte a tenth of a second, until `until`. Each time
/// the server lets go, it connects again. Gives how long each connection was held, the last one up to `until`.
std::vector<double> SendSlowly(std::uint16_t port, double until) {
    const std::string head = "POST /accounts/sign-in HTTP/1.1\r\nHost: 127.0.0.1\r\n", filler = "X-Slow: yes\r\n";
    std::vector<double> held;
    while (Now() < until) {
        const int connection = Connect(port);
        const double start = Now();
        for (std::size_t i = 0; connection >= 0 && Now() < until && !LetGo(connection); ++i) {
            const char byte = i < head.size() ? head[i] : filler[(i - head.size()) % filler.size()];
            if (send(connection, &byte, 1, MSG_NOSIGNAL) != 1) break;
            Rest(0.1);
        }
        held.push_back(Now() - start);
        if (connection >= 0) close(connection);
    }
    return held;
}

// Four devices begin a sign-in each and send it one byte at a time, for 15 s, while an honest one signs in once a
// second. The honest sign-ins before them, after one to warm up, are the measure to compare with.
const Benchmark slowSenders(
    {{"account_sign_in_ms", "ms"}, {"account_sign_in_slow_senders_ms", "ms"}, {"account_slow_sender_held_s", "s"}}, [] {
        constexpr int kSlowSenders = 4;
        constexpr double kSlowSeconds = 15;
        Server server;
        server.SignInSeconds();
        std::vector<double> quiet;
        for (int i = 0; i < 5; ++i) quiet.push_back(server.SignInSeconds());

        const double until = Now() + kSlowSeconds;
        std::mutex mutex;
        std::vector<double> held;
        std::vector<std::jthread> senders;
        for (int i = 0; i < kSlowSenders; ++i) {
            senders.emplace_back([&] {
                const auto times = SendSlowly(server.Port(), until);
                const std::scoped_lock lock(mutex);
                held.insert(held.end(), times.begin(), times.end());
            });
        }
        std::vector<double> waits;
        for (Rest(0.5); Now() < until - 1; Rest(0.5)) waits.push_back(server.SignInSeconds());
        senders.clear();
        return std::vector{Median(quiet) * 1e3, Median(waits) * 1e3, *std::ranges::max_element(held)};
    });

/// Sends one request of `megabytes` of header lines as fast as the server takes them, connecting again each time it
/// lets go, until all is sent.
void FloodWithHeaders(std::uint16_t port, int megabytes) {
    std::string lines = "POST /accounts/sign-in HTTP/1.1\r\n";
    while (lines.size() < 1 << 20) lines += fmt::format("X-Filler-{}: {}\r\n", lines.size(), std::string(1000, 'x'));
    for (int sent = 0, connection = -1; sent < megabytes; ++sent) {
        if (connection < 0) connection = Connect(port);
        if (connection < 0) throw std::runtime_error("cannot reach the server");
        if (send(connection, lines.data(), lines.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(lines.size())) {
            close(connection);
            connection = -1;
        }
        if (sent + 1 == megabytes && connection >= 0) close(connection);
    }
}

// One device sends 300 MB of header lines, while an honest one signs in again and again. The server's peak memory
// is taken after one sign-in, which itself takes 64 MiB for hashing the password.
const Benchmark headerFlood({{"account_header_flood_growth_mib", "MiB"}, {"account_sign_in_header_flood_ms", "ms"}},
                            [] {
                                Server server;
                                server.SignInSeconds();
                                const double before = server.PeakMib();
                                std::atomic<bool> flooding = true;
                                std::jthread flood([&] {
                                    FloodWithHeaders(server.Port(), 300);
                                    flooding = false;
                                });
                                std::vector<double> waits;
                                do {
                                    waits.push_back(server.SignInSeconds());
                                } while (flooding);
                                flood.join();
                                return std::vector{server.PeakMib() - before, Median(waits) * 1e3};
                            });

}  // namespace
}  // namespace tk::bench::accounts
