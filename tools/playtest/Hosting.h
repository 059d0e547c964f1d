#pragma once

#include "platform/device/Device.h"
#include "platform/device/Files.h"
#include "services/accounts/AccountServer.h"
#include "services/rooms/MemoryNetwork.h"

namespace tk::playtest {

/// The hosted side of a playtest: rooms over the in-memory network, and the real account server on a free port of
/// this machine, which starts with the first request.
class Hosting {
public:
    /// The accounts and the mail's `outbox/` are kept in `dataFolder`, or in a temporary one when that is empty.
    Hosting(std::filesystem::path dataFolder, std::uint64_t seed);

    /// The device must not outlive this.
    void Serve(Device& device);
    static void SetQuality(Device& device, const services::LinkQuality& quality);

    /// Fetches the link in the newest mail, as its reader would. False when there is none that works.
    bool OpenNewestMail();

    services::MemoryNetwork network;

private:
    class Accounts;

    std::uint16_t AccountPort();

    std::filesystem::path dataFolder;
    std::optional<TemporaryFolder> temporary;
    std::optional<services::AccountServer> accountServer;
};

}  // namespace tk::playtest
