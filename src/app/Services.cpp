/*
 * Connects a device to rooms and accounts, either on a named server or on this machine. The local
 * variants wrap a network client and start a server in this process just before the client is
 * used. Either way requests travel over the network interface, so it makes no difference to the
 * client which process answers.
 */
#include "app/Services.h"

#include <system_error>

#include "backends/curl/HttpAccounts.h"
#include "backends/enet/EnetConnector.h"
#include "platform/device/Parse.h"
#include "services/accounts/AccountServer.h"
#include "services/rooms/RoomServer.h"

namespace tk::app {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

/// A port that is in use means that somebody else serves already.
template <class Server>
void ServeUnlessTaken(std::optional<Server>& server, const auto&... arguments) try {
    // If the constructor throws, the optional stays empty, so the next request tries again. That
    // lets this process take over once another server has given up the port.
    if (!server) server.emplace(kLoopback, arguments...);
} catch (const std::exception& failure) {
    // A taken port is expected and passes silently. Other failures are logged, and the caller goes
    // on to its client either way.
    const auto* refusal = dynamic_cast<const std::system_error*>(&failure);
    if (!refusal || refusal->code() != std::errc::address_in_use) LogError("{}", failure.what());
}

class LocalRooms : public RoomConnector {
public:
    explicit LocalRooms(std::uint16_t port) : port(port) {}

    std::unique_ptr<RoomLink> Connect() override {
        ServeUnlessTaken(server, port);
        return backends::EnetConnector(kLoopback, port).Connect();
    }

private:
    std::uint16_t port;
    std::optional<services::RoomServer> server;
};

class LocalAccounts : public AccountBackend {
public:
    LocalAccounts(std::uint16_t port, const std::filesystem::path& dataFolder)
        : port(port),
          settings{.dataDir = dataFolder, .mail = services::AccountSettings::FromEnvironment(dataFolder).mail},
          client({kLoopback, port}) {}

    std::future<AccountReply> Send(AccountRequest request) override {
        ServeUnlessTaken(server, port, settings);
        return client.Send(std::move(request));
    }

private:
    std::uint16_t port;
    services::AccountSettings settings;
    // Declared before the client, so the client is destroyed while the server still exists.
    std::optional<services::AccountServer> server;
    backends::HttpAccounts client;
};

}  // namespace

// The first colon ends the host: "::1" has an empty host and is refused, while "localhost" alone
// gets the default port. A port that is zero or cannot be parsed is refused as well.
std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::string host(text.substr(0, colon));
    const auto port =
        colon == text.npos ? kDefaultPort : ParseNumber<std::uint16_t>(text.substr(colon + 1)).value_or(0);
    // Taking an unsigned char keeps bytes above 127 from reaching isalnum as negative numbers,
    // which it does not accept.
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; };
    if (host.empty() || !std::ranges::all_of(host, allowed) || port == 0) return std::nullopt;
    return ServerAddress{host, port};
}

void ProvideServices(Device& device, const ServerAddress& server) {
    const char* caFile = std::getenv("TALLYKART_CA_FILE");
    device.Provide<RoomConnector>(std::make_shared<backends::EnetConnector>(server.host, server.port));
    device.Provide<AccountBackend>(std::make_shared<backends::HttpAccounts>(
        backends::AccountEndpoint{server.host, server.port, caFile ? caFile : ""}));
}

void ProvideLocalServices(Device& device, std::uint16_t port) {
    device.Provide<RoomConnector>(std::make_shared<LocalRooms>(port));
    device.Provide<AccountBackend>(std::make_shared<LocalAccounts>(port, device.dataFolder));
}

}  // namespace tk::app
