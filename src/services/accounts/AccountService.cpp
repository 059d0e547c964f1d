/*
 * Decides what each account request may do and turns it into calls on the store and the mailer.
 * Registering and signing in check an email and a password and hand out a token; the other
 * operations find their account through that token. Tokens are stored only as hashes, and both
 * kinds live for the same time. Three separate limits hold back registrations per caller, and
 * password attempts and mails per account.
 */
#include "services/accounts/AccountService.h"

#include "services/accounts/Secrets.h"

namespace tk::services {
namespace {

constexpr std::size_t kMinPasswordBytes = 6;
constexpr std::size_t kMaxPasswordBytes = 512;
constexpr std::size_t kMaxDisplayNameBytes = 256;

AccountReply Fail(AccountError error) { return {.error = error}; }

// The length test must come first, since front() needs a password that is not empty. One character
// repeated, such as "aaaaaa", is weak at any length.
bool IsWeak(const std::string& password, const std::string& email) {
    return password.size() < kMinPasswordBytes || password.find_first_not_of(password.front()) == password.npos ||
           password == email;
}

}  // namespace

AccountService::AccountService(const std::filesystem::path& dataDir, MailSettings mail)
    : store(dataDir), mailer(std::move(mail), dataDir) {}

AccountReply AccountService::Handle(const AccountRequest& request, const std::string& caller, UnixTime now) {
    if (request.operation == AccountOperation::CreateUser) return CreateUser(request, caller, now);
    if (request.operation == AccountOperation::SignIn) return SignIn(request, now);
    return HandleForUser(request, now);
}

// Taking the token deletes it in the same step, so of two simultaneous clicks only one succeeds.
bool AccountService::Verify(const std::string& token, UnixTime now) {
    const auto email = store.TakeToken(TokenKind::Verification, HashToken(token), now);
    if (email) store.SetVerified(*email);
    return email.has_value();
}

AccountReply AccountService::CreateUser(const AccountRequest& request, const std::string& caller, UnixTime now) {
    const std::string email = NormalizedEmail(request.email);
    if (!IsSafeAddress(email)) return Fail(AccountError::InvalidEmail);
    if (IsWeak(request.password, email)) return Fail(AccountError::WeakPassword);
    if (request.password.size() > kMaxPasswordBytes) return Fail(AccountError::Failure);
    // Requests with an unusable email or password have already been turned away and do not reach
    // the limit.
    if (!registrations.Allow(caller, now)) return Fail(AccountError::TooManyRequests);

    // An address whose mail was lost, or that a stranger typed, is free again once its link has run out.
    store.RemoveUnverified(now - kTokenSeconds);
    // Find spares the cost of hashing when the address is taken. Add still has the last word,
    // because another thread may register the same address between the two calls.
    if (store.Find(email) || !store.Add(email, HashPassword(request.password), now)) {
        return Fail(AccountError::EmailAlreadyInUse);
    }
    return {.user = AccountUser{email, "", false}, .token = IssueToken(TokenKind::SignIn, email, now)};
}

AccountReply AccountService::SignIn(const AccountRequest& request, UnixTime now) {
    const std::string email = NormalizedEmail(request.email);
    if (!IsSafeAddress(email)) return Fail(AccountError::InvalidEmail);
    if (request.password.empty() || request.password.size() > kMaxPasswordBytes) {
        return Fail(AccountError::InvalidCredential);
    }
    const auto account = store.Find(email);
    if (!account) return Fail(AccountError::UserNotFound);
    // Asked before the password is hashed, so a caller over the limit costs no hashing, and even
    // the right password is then refused. A success below clears the count for the account.
    if (!signIns.Allow(email, now)) return Fail(AccountError::TooManyRequests);
    if (!PasswordMatches(account->passwordHash, request.password)) return Fail(AccountError::WrongPassword);

    signIns.Forget(email);
    // Told only after the password has matched, so a wrong guess does not reveal that the account
    // is disabled.
    if (account->disabled) return Fail(AccountError::UserDisabled);
    return {.user = account->user, .token = IssueToken(TokenKind::SignIn, email, now)};
}

// These requests name no user: the token alone says whose account they are about.
AccountReply AccountService::HandleForUser(const AccountRequest& request, UnixTime now) {
    const std::string hash = HashToken(request.token);
    // Signing out consumes the token, so a second attempt with it ends in InvalidCredential. The
    // other operations leave it valid until it expires.
    const auto email = request.operation == AccountOperation::SignOut ? store.TakeToken(TokenKind::SignIn, hash, now)
                                                                      : store.FindToken(TokenKind::SignIn, hash, now);
    auto account = email ? store.Find(*email) : std::nullopt;
    if (!account) return Fail(AccountError::InvalidCredential);
    if (account->disabled) return Fail(AccountError::UserDisabled);

    AccountReply reply{.user = account->user};
    if (request.operation == AccountOperation::UpdateProfile) {
        if (request.displayName.size() > kMaxDisplayNameBytes) return Fail(AccountError::Failure);
        store.SetDisplayName(*email, request.displayName);
        reply.user->displayName = request.displayName;
    } else if (request.operation == AccountOperation::SendVerification) {
        // The limit comes before the token is issued, so a refused request adds nothing to the
        // store. Earlier links keep working until they are used or expire.
        if (!mails.Allow(*email, now)) return Fail(AccountError::TooManyRequests);
        reply.outbox =
            mailer.SendVerification(*email, linkStart + IssueToken(TokenKind::Verification, *email, now), now);
    }
    return reply;
}

// The plain token exists only in the return value, so a caller that drops it cannot get it back
// from the store.
std::string AccountService::IssueToken(TokenKind kind, const std::string& email, UnixTime now) {
    std::string token = NewToken();
    store.AddToken(kind, HashToken(token), email, now, now + kTokenSeconds);
    return token;
}

}  // namespace tk::services
