#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "services/accounts/AccountStore.h"

namespace tk::services {

struct MailSettings {
    std::string smtpUrl{};  ///< `smtp://host:port` or `smtps://host:port`; empty keeps mail in the outbox folder.
    std::string smtpUser{};
    std::string smtpPassword{};
    std::string from = "tallykart@localhost";
};

/// A plain `name@domain.tld` with nothing in it that could end a header line or add a recipient.
bool IsSafeAddress(std::string_view email);

/// The link in the newest mail of a data folder's outbox; empty when there is none.
std::string NewestLinkInOutbox(const std::filesystem::path& dataDir);

/// Sends the verification mail, or writes it to `outbox/` in the data folder.
class Mailer {
public:
    Mailer(MailSettings settings, const std::filesystem::path& dataDir);

    /// Gives the outbox folder when the mail went there. Throws when the mail went nowhere.
    std::string SendVerification(const std::string& email, const std::string& link, UnixTime now) const;

private:
    void SendBySmtp(const std::string& email, std::string_view message) const;

    MailSettings settings;
    std::filesystem::path outbox;
};

}  // namespace tk::services
