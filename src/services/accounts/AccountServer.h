#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "services/accounts/Mailer.h"

namespace tk::services {

struct AccountSettings {
    std::filesystem::path dataDir;
    std::string tlsCertificate{};  ///< PEM files. Without them only callers on this machine are served.
    std::string tlsKey{};
    std::string publicUrl{};  ///< How a mail's reader reaches this server; by default, where it listens.
    MailSettings mail{};

    /// Takes everything but the folder from the `TALLYKART_*` variables, so that no secret is on a command line.
    static AccountSettings FromEnvironment(std::filesystem::path dataDir);
};

/// Serves accounts over HTTP, on threads of its own, for as long as it lives.
class AccountServer {
public:
    /// Port 0 takes any free port. Throws `std::system_error` when it cannot listen there, and `std::runtime_error`
    /// when the database or the certificate cannot be used.
    AccountServer(const std::string& address, std::uint16_t port, const AccountSettings& settings);
    ~AccountServer();

    std::uint16_t Port() const;

private:
    class Host;

    std::unique_ptr<Host> host;
};

}  // namespace tk::services
