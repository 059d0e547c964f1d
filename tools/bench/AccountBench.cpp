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
#include "playtest/SlowDevices.h"

namespace tk::bench::accounts {
namespace {

using enum AccountOperation;

constexpr char kEmail[] = "bench@example.org";
constexpr char kPassword[] = "blue-kart-7";

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
void Rest(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// A certificate for localhost in the folder, and the settings that give it and its key to the server.
std::vector<std::string> MakeCertificate(const std::filesystem::path& folder) {
    const std::string certificate = folder / "certificate.pem", key = folder / "key.pem";
    if (playtest::Process({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=localhost",
                           "-keyout", key, "-out", certificate})
            .Wait() != 0) {
        throw std::runtime_error("cannot make a certificate");
    }
    return {"TALLYKART_TLS_CERTIFICATE=" + certificate, "TALLYKART_TLS_KEY=" + key};
}

/// `tallykart-server` in a process of its own, so that its memory is its own, with one account in it. A secure one
/// speaks TLS with a certificate of its own.
class Server {
public:
    explicit Server(bool secure = false)
        : certificate(secure ? (data.path / "certificate.pem").string() : ""),
          process({ProgramFolder() / "tallykart-server", "--port", "0", "--data-dir", data.path},
                  secure ? MakeCertificate(data.path) : std::vector<std::string>{}),
          port(ReadPort()),
          accounts(EndpointAt(port)) {
        if (!accounts.Send({CreateUser, kEmail, kPassword}).get().user)
            throw std::runtime_error("cannot make an account: " + process.Output());
    }

    /// How long an honest child's device waits to be signed in. A refusal counts at the time it came.
    double SignInSeconds() {
        return SecondsOf([&] { accounts.Send({SignIn, kEmail, kPassword}).get(); });
    }

    /// The most memory the server has held so far.
    double PeakMib() const { return MemoryMib("VmHWM:"); }
    /// What it holds now.
    double ResidentMib() const { return MemoryMib("VmRSS:"); }

    std::uint16_t Port() const { return port; }

    /// How a device reaches the server through that port of this machine.
    backends::AccountEndpoint EndpointAt(std::uint16_t at) const {
        if (certificate.empty()) return {"127.0.0.1", at};
        return {"localhost", at, certificate, true};
    }

private:
    double MemoryMib(std::string_view line) const {
        std::ifstream status(fmt::format("/proc/{}/status", process.Id()));
        for (std::string word; status >> word;) {
            if (word == line && status >> word) return std::stod(word) / 1024;
        }
        throw std::runtime_error("cannot read the server's memory");
    }

    std::uint16_t ReadPort() {
        const auto line = process.AwaitLine("Serving rooms and accounts on");
        if (!line) throw std::runtime_error("the server did not start: " + process.Output());
        return static_cast<std::uint16_t>(std::stoi(line->substr(line->rfind(':') + 1)));
    }

    TemporaryFolder data;
    std::string certificate;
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

/// How long an honest device on a link of 100 ms there and back waits to be signed in.
double SignInSecondsOverSlowLink(const Server& server) {
    const playtest::SlowLink link(server.Port(), std::chrono::milliseconds(50));
    backends::HttpAccounts far(server.EndpointAt(link.Port()));
    return SecondsOf([&] { far.Send({SignIn, kEmail, kPassword}).get(); });
}

/// 500 idle and slow devices from 250 addresses hold on for 30 s, each coming back whenever it is let go, while honest
/// ones sign in half a second apart, near and on a slow link in turn. Before them, the same honest sign-ins. Gives
/// the slowest near and far sign-in, quiet and in the crowd, the server's growth, and the fewest of the crowd held.
std::vector<double> SlowCrowd(bool secure) {
    constexpr std::size_t kDevices = 500, kAddresses = 250;
    constexpr auto kCrowdTime = std::chrono::seconds(30);
    // The slow ones begin a request, or a TLS handshake, and send the rest a byte a second.
    const std::string start = secure ? std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                                     : "POST /accounts/sign-in HTTP/1.1\r\n";
    Server server(secure);
    server.SignInSeconds();
    std::vector<double> quiet, quietFar;
    for (int i = 0; i < 5; ++i) {
        quiet.push_back(server.SignInSeconds());
        quietFar.push_back(SignInSecondsOverSlowLink(server));
    }
    const double before = server.PeakMib();
    const double until = Now() + static_cast<double>(kCrowdTime.count());
    const playtest::SlowDevices crowd(server.Port(), kDevices, kAddresses, start, kCrowdTime);
    std::vector<double> near, far;
    double held = kDevices;
    for (Rest(1); Now() < until - 1; Rest(0.5)) {
        held = std::min(held, static_cast<double>(crowd.Held()));
        near.push_back(server.SignInSeconds());
        far.push_back(SignInSecondsOverSlowLink(server));
    }
    return {*std::ranges::max_element(quiet) * 1e3,
            *std::ranges::max_element(near) * 1e3,
            *std::ranges::max_element(quietFar) * 1e3,
            *std::ranges::max_element(far) * 1e3,
            std::max(server.PeakMib(), server.ResidentMib()) - before,
            held};
}

const Benchmark slowCrowd({{"account_sign_in_quiet_slowest_ms", "ms"},
                           {"account_sign_in_slow_crowd_slowest_ms", "ms"},
                           {"account_sign_in_slow_link_quiet_slowest_ms", "ms"},
                           {"account_sign_in_slow_link_slow_crowd_slowest_ms", "ms"},
                           {"account_slow_crowd_growth_mib", "MiB"},
                           {"account_slow_crowd_held", ""}},
                          [] { return SlowCrowd(false); });

const Benchmark slowCrowdOverTls({{"account_tls_sign_in_quiet_slowest_ms", "ms"},
                                  {"account_tls_sign_in_slow_crowd_slowest_ms", "ms"},
                                  {"account_tls_sign_in_slow_link_quiet_slowest_ms", "ms"},
                                  {"account_tls_sign_in_slow_link_slow_crowd_slowest_ms", "ms"},
                                  {"account_tls_slow_crowd_growth_mib", "MiB"},
                                  {"account_tls_slow_crowd_held", ""}},
                                 [] { return SlowCrowd(true); });

}  // namespace
}  // namespace tk::bench::accounts
