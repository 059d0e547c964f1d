/*
 * Gives devices their online services on this machine: rooms through the shared in-memory network
 * and accounts through a real HTTP server. `Serve` installs both on a device, and the first
 * account request starts the server by way of `AccountPort`. Mail ends up in the same data folder,
 * where `OpenNewestMail` looks for a link to follow.
 */
#include "playtest/Hosting.h"

#include <curl/curl.h>

#include "backends/curl/HttpAccounts.h"

namespace tk::playtest {

using services::MemoryNetwork;

/// Stepped time stands still while the server works, so that a script's waits do not depend on the machine's speed.
class Hosting::Accounts : public AccountBackend {
public:
    explicit Accounts(Hosting& hosting) : hosting(hosting) {}

    // Blocks until the reply is there, so the future that the game receives is ready at once and
    // no stepped frame passes meanwhile.
    std::future<AccountReply> Send(AccountRequest request) override {
        backends::HttpAccounts client({"127.0.0.1", hosting.AccountPort()});
        auto reply = client.Send(std::move(request));
        reply.wait();
        return reply;
    }

private:
    Hosting& hosting;
};

Hosting::Hosting(std::filesystem::path dataFolder, std::uint64_t seed)
    : network(seed), dataFolder(std::move(dataFolder)) {}

void Hosting::Serve(Device& device) {
    device.Provide<RoomConnector>(std::make_shared<MemoryNetwork::Connector>(network));
    device.Provide<AccountBackend>(std::make_shared<Accounts>(*this));
}

void Hosting::SetQuality(Device& device, const services::LinkQuality& quality) {
    // The cast to a reference throws `std::bad_cast` for another kind of connector, so `Serve` has
    // to come first.
    dynamic_cast<MemoryNetwork::Connector&>(*device.Find<RoomConnector>()).SetQuality(quality);
}

std::uint16_t Hosting::AccountPort() {
    // Runs once at most, since the folder's path is not empty afterwards. `temporary` is declared
    // before `accountServer`, so the server is gone before the folder is.
    if (dataFolder.empty()) dataFolder = temporary.emplace().path;
    if (!accountServer) {
        // Just the mail settings come from the environment. Port 0 lets the system pick a free
        // port, which `Port` then tells.
        const auto mail = services::AccountSettings::FromEnvironment(dataFolder).mail;
        accountServer.emplace("127.0.0.1", 0, services::AccountSettings{.dataDir = dataFolder, .mail = mail});
    }
    return accountServer->Port();
}

bool Hosting::OpenNewestMail() {
    const std::string link = services::NewestLinkInOutbox(dataFolder);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // curl passes a size of 1 and then the byte count, and returning that count says that all was
    // taken; a smaller number would abort the transfer. The declared type matters too, as
    // `curl_easy_setopt` is variadic and needs a plain function pointer, not a lambda.
    const curl_write_callback discard = [](char*, std::size_t, std::size_t size, void*) { return size; };
    curl_easy_setopt(curl.get(), CURLOPT_URL, link.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    // Makes HTTP answers of 400 and above fail the call, so that a refused link counts as one that
    // does not work.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, discard);
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

}  // namespace tk::playtest
