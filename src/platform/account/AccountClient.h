#pragma once

#include "platform/account/AccountBackend.h"
#include "platform/device/NamedEnum.h"
#include "platform/scene/Routine.h"

namespace tk {

class AccountClient;

/// A request to the account service that is under way. `co_await call.Completion()`, then read how it went.
class AccountCall {
public:
    Routine Completion();

    bool Succeeded() const { return reply.user.has_value(); }
    /// The device signed out before the answer came.
    bool WasCancelled() const { return cancelled; }
    /// Of a fault that is the service's own.
    std::optional<AccountError> Error() const { return reply.error; }
    /// The folder that a verification mail went to in place of being sent; empty otherwise.
    const std::string& Outbox() const { return reply.outbox; }

private:
    friend class AccountClient;
    AccountCall(AccountClient& client, AccountRequest request);

    AccountClient& client;
    int signOutsBefore;
    std::future<AccountReply> answer;
    AccountReply reply;
    bool cancelled = false;
};

TK_NAMED_ENUM(AccountDependencies, Available, NoAccountService)

/// The device's sign-in. It keeps the user and its token in memory only.
class AccountClient {
public:
    /// No other operation may be used unless this says `Available`.
    static AccountDependencies CheckDependencies();

    // Success makes that user the current one.
    AccountCall CreateUser(const std::string& email, const std::string& password);
    AccountCall SignIn(const std::string& email, const std::string& password);

    // About the current user.
    AccountCall UpdateProfile(const std::string& displayName);
    AccountCall SendVerificationEmail();
    AccountCall Reload();

    const std::optional<AccountUser>& CurrentUser() const { return user; }
    /// Holds at once; the service is told to forget the token.
    void SignOut();

private:
    friend class AccountCall;

    std::optional<AccountUser> user;
    std::string token;
    int signOuts = 0;
};

}  // namespace tk
