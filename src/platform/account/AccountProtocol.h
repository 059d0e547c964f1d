#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the account client and the account service say to each other. Over HTTP a request is a POST of a JSON object
/// to `PathOf(operation)` with the token as a bearer token; the answer is a JSON object with `code` or with the user.
namespace tk {

enum class AccountError : int {
    Failure = 1,
    InvalidCredential = 4,
    UserDisabled = 5,
    EmailAlreadyInUse = 8,
    InvalidEmail = 11,
    WrongPassword = 12,
    TooManyRequests = 13,
    UserNotFound = 14,
    NetworkRequestFailed = 19,
    WeakPassword = 23,
};

enum class AccountOperation { CreateUser, SignIn, UpdateProfile, SendVerification, Reload, SignOut };

struct AccountUser {
    std::string email;
    std::string displayName;
    bool emailVerified = false;
};

/// Each operation reads only the fields it needs.
struct AccountRequest {
    AccountOperation operation = AccountOperation::Reload;
    std::string email{};
    std::string password{};
    std::string displayName{};
    std::string token{};
};

/// Holds the user on success. A failure without `error` is not the service's own, such as an answer nobody can read.
struct AccountReply {
    std::optional<AccountUser> user{};
    std::optional<AccountError> error{};
    std::string token{};   ///< After creating a user or signing in.
    std::string outbox{};  ///< The folder that the verification mail was written to, when it was not really sent.
};

const char* PathOf(AccountOperation operation);

/// Trimmed and in lower case, whatever the locale: the form in which an address is sent and stored.
std::string NormalizedEmail(std::string_view typed);

/// Whether a host name or IPv4 address can only mean this machine. Nothing secret goes anywhere else without TLS.
bool IsLoopback(std::string_view host);

}  // namespace tk
