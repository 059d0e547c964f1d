/*
 * Tests the account rules by calling the service directly, with no server or network between.
 * Requests go through Handle and mailed links through Verify, both of which take the time as an
 * argument, so a test lets tokens and locks run out by adding to a number. With no mail settings
 * the mails land in an outbox in the temporary folder, where the tests find the link tokens.
 */
#include "services/accounts/AccountService.h"

#include <gtest/gtest.h>

#include "platform/device/Files.h"
#include "support/Phone.h"

namespace tk::services {
namespace {

using enum AccountOperation;
using enum AccountError;

constexpr char kEmail[] = "ada@example.org";
constexpr char kPassword[] = "blue-kart-7";

class AccountServiceTest : public testing::Test {
protected:
    // Must be set before the first mail goes out, as LinkToken cuts exactly this many characters
    // off the link.
    AccountServiceTest() { service.linkStart = "http://localhost/verify?token="; }

    AccountReply Ask(const AccountRequest& request) { return service.Handle(request, "127.0.0.1", now); }
    // Each such request carries the name Ada, whatever the operation; only the test of
    // UpdateProfile reads it back.
    AccountReply AskWith(const std::string& token, AccountOperation operation) {
        return Ask({.operation = operation, .displayName = "Ada", .token = token});
    }

    /// Registers, has the mail sent, and gives the sign-in token.
    std::string Register() {
        // A second call in one test works only once the first account's address has come free
        // again, as the same address is registered each time.
        const std::string token = Ask({CreateUser, kEmail, kPassword}).token;
        EXPECT_EQ(AskWith(token, SendVerification).outbox, (dir.path / "outbox").string());
        return token;
    }
    // Needs a mail sent before, and gives the token of the newest one only.
    std::string LinkToken() const { return NewestLinkInOutbox(dir.path).substr(service.linkStart.size()); }

    // Declared before the service, so that the folder is there when the service is built on it and
    // outlives it.
    test::TemporaryFolder dir;
    AccountService service{dir.path, {}};
    UnixTime now = 1'800'000'000;
};

TEST_F(AccountServiceTest, ALinkVerifiesOnceAndOnlyInTime) {
    const std::string token = Register();

    EXPECT_FALSE(service.Verify(token, now)) << "a sign-in token is no link";
    // The end is exclusive: at exactly kTokenSeconds the link is already too old. The failed try
    // does not use it up, as the next Verify, at an earlier time, succeeds.
    EXPECT_FALSE(service.Verify(LinkToken(), now + AccountService::kTokenSeconds));
    EXPECT_FALSE(AskWith(token, Reload).user.value().emailVerified);

    EXPECT_TRUE(service.Verify(LinkToken(), now + 60));
    // One second later is still well in time, so what refuses the link here is that it was used.
    EXPECT_FALSE(service.Verify(LinkToken(), now + 61));
    EXPECT_TRUE(AskWith(token, Reload).user.value().emailVerified);
}

TEST_F(AccountServiceTest, RefusesWithTheRightCode) {
    Register();
    // An address counts as the same whatever its case or the blanks around it. Line breaks and
    // angle brackets, which could add recipients to a mail, make it invalid, while quotes are
    // merely part of an unknown address. Eight equal letters are weak despite their length, and an
    // empty password is an InvalidCredential, not a wrong guess.
    const struct {
        AccountRequest request;
        AccountError error;
    } cases[] = {
        {{CreateUser, "ADA@example.org", "another-one"}, EmailAlreadyInUse},
        {{CreateUser, " ADA@example.org\t ", "another-one"}, EmailAlreadyInUse},
        {{CreateUser, "bo@example.org\r\nBcc: all@example.org", kPassword}, InvalidEmail},
        {{CreateUser, "bo@example.org>,<cy@example.org", kPassword}, InvalidEmail},
        {{CreateUser, "b.o@example", kPassword}, InvalidEmail},
        {{CreateUser, "bo@example.org", "short"}, WeakPassword},
        {{CreateUser, "bo@example.org", "aaaaaaaa"}, WeakPassword},
        {{SignIn, "x'or'1'='1'--@example.org", kPassword}, UserNotFound},
        {{SignIn, kEmail, "red-kart-7"}, WrongPassword},
        {{SignIn, kEmail, ""}, InvalidCredential},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ask(c.request).error, c.error) << c.request.email << " " << c.request.password;
}

TEST_F(AccountServiceTest, ARequestAboutAUserNeedsItsLivingToken) {
    const std::string token = Register();
    const std::string signedOut = Ask({SignIn, kEmail, kPassword}).token;
    AskWith(signedOut, SignOut);

    for (const AccountOperation operation : {UpdateProfile, SendVerification, Reload}) {
        // No token, one signed out, and one from a mailed link. The request names the right
        // address each time, which must not help.
        for (const std::string& wrong : {std::string(), signedOut, LinkToken()}) {
            EXPECT_EQ(Ask({.operation = operation, .email = kEmail, .token = wrong}).error, InvalidCredential);
        }
    }
    // Signing out ended only the second session; the first token still works.
    EXPECT_TRUE(AskWith(token, Reload).user);
    now += AccountService::kTokenSeconds;
    EXPECT_EQ(AskWith(token, Reload).error, InvalidCredential);
}

TEST_F(AccountServiceTest, ANewNameIsWhatEveryLaterSignInReadsBack) {
    const std::string token = Register();
    EXPECT_EQ(AskWith(token, UpdateProfile).user.value().displayName, "Ada");

    // A fresh sign-in shows that the name was stored with the account, not just echoed or kept
    // with the first token.
    const AccountReply again = Ask({SignIn, kEmail, kPassword});
    EXPECT_EQ(again.user.value().displayName, "Ada");
    EXPECT_EQ(again.user->email, kEmail);
    EXPECT_EQ(AskWith(again.token, Reload).user.value().displayName, "Ada");
}

TEST_F(AccountServiceTest, GuessingLocksTheAccountForAWhile) {
    Register();
    for (int i = 0; i < AccountService::kWrongPasswords; ++i)
        EXPECT_EQ(Ask({SignIn, kEmail, "guess"}).error, WrongPassword);

    // Even the right password is refused now. The lock ends at exactly kLimitSeconds, with no
    // extra second needed.
    EXPECT_EQ(Ask({SignIn, kEmail, kPassword}).error, TooManyRequests);
    now += AccountService::kLimitSeconds;
    EXPECT_TRUE(Ask({SignIn, kEmail, kPassword}).user);
}

TEST_F(AccountServiceTest, OnlyAnAddressThatWasNeverVerifiedComesFreeAgain) {
    const std::string oldToken = Register();
    now += AccountService::kTokenSeconds + 1;
    Register();
    // The address belongs to a new account now, and the earlier owner's token must not open it.
    EXPECT_EQ(AskWith(oldToken, Reload).error, InvalidCredential);

    EXPECT_TRUE(service.Verify(LinkToken(), now));
    // The same wait as before, but this time the address was verified, so it stays taken.
    now += AccountService::kTokenSeconds + 1;
    EXPECT_EQ(Ask({CreateUser, kEmail, kPassword}).error, EmailAlreadyInUse);
}

TEST_F(AccountServiceTest, TheDatabaseIsPrivateAndHoldsNoSecret) {
    const std::string token = Register();
    // A server sends mail for as long as it runs: each one's file is closed once written.
    const auto descriptors = [] { return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd")); };
    // Listing the folder opens a descriptor of its own, which both counts include alike.
    const auto before = descriptors();
    // The steps in time keep the sends from piling up within one limit period. The token must
    // outlive two of them, as the third send still uses it.
    for (int i = 0; i < 3; ++i, now += AccountService::kLimitSeconds) {
        EXPECT_FALSE(AskWith(token, SendVerification).error);
    }
    EXPECT_EQ(descriptors(), before);

    const std::filesystem::path file = dir.path / "accounts.db";
    const std::string stored = ReadFile(file).value();
    // Finding the hash proves that the account really is in these bytes; without it the searches
    // below would pass on an empty file.
    EXPECT_NE(stored.find("$argon2id$"), stored.npos);
    for (const std::string& secret : {std::string(kPassword), token, LinkToken()})
        EXPECT_EQ(stored.find(secret), stored.npos);
    EXPECT_EQ(status(file).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace tk::services
