#pragma once

#include "services/accounts/AccountStore.h"
#include "services/accounts/AttemptLimit.h"
#include "services/accounts/Mailer.h"

namespace tk::services {

/// The rules of the account service, without its sockets. Any thread may call.
class AccountService {
public:
    static constexpr UnixTime kTokenSeconds = UnixTime{24} * 60 * 60;  ///< The life of a link, and of a sign-in.
    static constexpr UnixTime kLimitSeconds = UnixTime{5} * 60;
    static constexpr int kWrongPasswords = 5;  ///< For an account, within `kLimitSeconds`.
    static constexpr int kRegistrations = 10;  ///< For a caller, likewise.
    static constexpr int kMails = 3;           ///< For an account, likewise.

    /// A verification link is this followed by its token. Set it before the first request.
    std::string linkStart;

    AccountService(const std::filesystem::path& dataDir, MailSettings mail);

    /// `caller` is the network address that the request came from. Throws when the disk or the mail server fails.
    AccountReply Handle(const AccountRequest& request, const std::string& caller, UnixTime now);

    /// Someone opened a verification link. False when it is unknown, used or expired.
    bool Verify(const std::string& token, UnixTime now);

private:
    AccountReply CreateUser(const AccountRequest& request, const std::string& caller, UnixTime now);
    AccountReply SignIn(const AccountRequest& request, UnixTime now);
    AccountReply HandleForUser(const AccountRequest& request, UnixTime now);
    std::string IssueToken(TokenKind kind, const std::string& email, UnixTime now);

    AccountStore store;
    Mailer mailer;
    AttemptLimit signIns{kWrongPasswords, kLimitSeconds};
    AttemptLimit registrations{kRegistrations, kLimitSeconds};
    AttemptLimit mails{kMails, kLimitSeconds};
};

}  // namespace tk::services
