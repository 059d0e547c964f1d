#include <sys/resource.h>

#include <csignal>
#include <system_error>

#include "app/CommandLine.h"
#include "app/Options.h"
#include "app/Services.h"
#include "platform/device/Device.h"
#include "platform/device/Files.h"
#include "platform/device/Parse.h"
#include "services/accounts/AccountServer.h"
#include "services/accounts/AccountStore.h"
#include "services/rooms/RoomServer.h"

namespace tk::app {
namespace {

struct Servers {
    Servers(const std::string& address, std::uint16_t port, const services::AccountSettings& settings)
        : rooms(address, port), accounts(address, rooms.Port(), settings) {}

    services::RoomServer rooms;
    services::AccountServer accounts;
};

/// Port 0 asks for any number that is free for both UDP and TCP, which may take more than one try.
std::unique_ptr<Servers> Listen(const std::string& address, std::uint16_t port,
                                const services::AccountSettings& settings) {
    for (int triesLeft = port == 0 ? 10 : 0;; --triesLeft) {
        try {
            return std::make_unique<Servers>(address, port, settings);
        } catch (const std::system_error&) {
            if (triesLeft == 0) throw;
        }
    }
}

int Serve(const std::string& address, std::uint16_t port, const std::filesystem::path& dataFolder) {
    // Blocked before any thread starts, so that only the wait below sees them.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    // The accounts alone may hold a thousand connections and more; a system's default allows about as many files.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    const auto settings = services::AccountSettings::FromEnvironment(dataFolder);
    const auto servers = Listen(address, port, settings);
    if (!IsLoopback(address) && settings.tlsCertificate.empty()) {
        LogWarning("Other machines can use rooms, but accounts need TALLYKART_TLS_CERTIFICATE and TALLYKART_TLS_KEY.");
    }
    Log("Serving rooms and accounts on {}:{}", address, servers->rooms.Port());

    int received = 0;
    sigwait(&endings, &received);
    return 0;
}

int SetDisabled(const std::string& email, bool disabled, const std::filesystem::path& dataFolder) {
    if (!services::AccountStore(dataFolder).SetDisabled(NormalizedEmail(email), disabled)) {
        throw std::invalid_argument("there is no account for " + email);
    }
    return 0;
}

int Run(const CommandLine& line) {
    if (!line.Words().empty()) throw std::invalid_argument("unknown option " + line.Words().front());
    const auto port = line.Has("--port") ? ParseNumber<std::uint16_t>(*line.Value("--port")) : kDefaultPort;
    if (!port) throw std::invalid_argument("--port wants a number from 0 to 65535");
    const std::filesystem::path dataFolder = DataFolderOption(line).value_or(DefaultDataFolder());
    EnsureWritableFolder(dataFolder);
    // The game may keep its files in the same folder; the server writes no drafts of its own.
    RemoveAbandonedDrafts(dataFolder, Device::kOwnFiles);

    if (const auto email = line.Value("--disable")) return SetDisabled(*email, true, dataFolder);
    if (const auto email = line.Value("--enable")) return SetDisabled(*email, false, dataFolder);
    return Serve(line.Value("--listen").value_or("127.0.0.1"), *port, dataFolder);
}

}  // namespace
}  // namespace tk::app

int main(int count, char** arguments) {
    using namespace tk::app;
    return RunProgram("tallykart-server", [&] {
        return Run(CommandLine(count, arguments, {"--listen", "--port", "--data-dir", "--disable", "--enable"}));
    });
}
