/*
 * Drives the account screen on a playtest phone and checks the text, panels and signed-in state
 * that follow each answer. Requests pass through a Meddler placed before the real service, which
 * can hold one kind back, spoil one kind, or rename the user in replies. The fixture fills in a
 * form, presses its button and runs the playtest until the request chain has had time to end. One
 * test replaces the Meddler with a curl backend that cannot connect.
 */
#include <gmock/gmock.h>

#include <future>

#include "backends/curl/HttpAccounts.h"
#include "minigames/account/AccountAuthUI.h"
#include "minigames/account/AccountServiceManager.h"
#include "platform/ui/RectTransform.h"
#include "playtest/Playtest.h"
#include "services/accounts/AccountService.h"

namespace tk::minigames {
namespace {

using services::AccountService;

constexpr char kEmail[] = "ada@example.org";
// The login test also searches the device log for this, so it must not be text that a log message
// could hold by chance.
constexpr char kPassword[] = "blue-kart-7";

/// Stands between the screen and the real service, to spoil or hold up one kind of request, or to rename the user.
class Meddler : public AccountBackend {
public:
    explicit Meddler(AccountBackend& service) : service(service) {}

    // An empty optional equals no operation, so a Meddler with nothing set passes every request on
    // unchanged. If both name the same operation, holding wins.
    std::optional<AccountOperation> spoils, holds;
    // A promise gives out its future once; a second held request throws unless a fresh promise has
    // been assigned first.
    std::promise<AccountReply> held;
    std::optional<std::string> renames;  ///< the name that every reply gives its user

    std::future<AccountReply> Send(AccountRequest request) override {
        if (request.operation == holds) return held.get_future();
        // The request still reaches the service, and the refusal is the service's own answer to a
        // name of 5000 characters.
        if (request.operation == spoils) request.displayName.assign(5000, 'x');
        if (!renames) return service.Send(std::move(request));
        // The request goes out at once, but the reply is renamed only when someone calls get() or
        // wait() on the future, in that caller's thread. The name is read at that moment through
        // this, so the Meddler must still exist and renames must still be set.
        return std::async(std::launch::deferred, [this, answer = service.Send(std::move(request))]() mutable {
            AccountReply reply = answer.get();
            if (reply.user) reply.user->displayName = *renames;
            return reply;
        });
    }

private:
    AccountBackend& service;
};

class AccountScreenTest : public testing::Test {
protected:
    AccountScreenTest() {
        test.Run("device phone Account\n wait 0.1");
        screen = test.device().scene.Find<AccountAuthUI>();
        // The real backend is looked up before the Meddler takes its place, because the Meddler
        // keeps a reference to it and forwards to it.
        meddler = std::make_shared<Meddler>(*test.device().Find<AccountBackend>());
        test.device().Provide<AccountBackend>(meddler);
    }

    // Runs no frame after the press, so a caller sees the form's immediate answer or can act while
    // the request is under way.
    void BeginRegistering(const char* name, const char* email, const char* password, const char* confirmation) {
        screen->registerNameInput->SetText(name);
        screen->registerEmailInput->SetText(email);
        screen->registerPasswordInput->SetText(password);
        screen->confirmPasswordInput->SetText(confirmation);
        screen->Register();
    }
    /// Both give what the form says in the end; a registration that works leaves its own form silent.
    std::string Register(const char* email = kEmail, const char* password = kPassword) {
        BeginRegistering("Ada", email, password, password);
        test.RunFor(0.2);
        return screen->registerStatusText->text;
    }
    std::string Login(const char* email = kEmail, const char* password = kPassword) {
        screen->loginEmailInput->SetText(email);
        screen->loginPasswordInput->SetText(password);
        screen->Login();
        test.RunFor(0.2);
        return screen->loginStatusText->text;
    }
    static bool SignedIn() { return AccountServiceManager::Instance->Auth->CurrentUser().has_value(); }

    // Declared before the playtest, so the folder exists when the playtest is built and is removed
    // only after it has been destroyed.
    TemporaryFolder folder;
    playtest::Playtest test{{.dataFolder = folder.path}};
    Ref<AccountAuthUI> screen;
    std::shared_ptr<Meddler> meddler;
};

TEST_F(AccountScreenTest, TheFormsNameTheirFirstProblem) {
    // Each row passes the checks of the rows before it and fails the next one, which pins their
    // order. Lengths count characters, not bytes: "äöüäö" takes 10 bytes in UTF-8 but is refused
    // as shorter than 6. The trailing space in "sixsix " shows that passwords are compared
    // untrimmed.
    const struct {
        const char *name, *email, *password, *confirmation, *message;
    } cases[] = {
        {" é ", "", "", "", "Please enter your full name."},
        {"Ada", "ada@example", "", "", "Please enter a valid email address."},
        {"Ada", kEmail, "", "", "Please enter a password."},
        {"Ada", kEmail, "äöüäö", "", "Password must contain at least 6 characters."},
        {"Ada", kEmail, "sixsix", "", "Please confirm your password."},
        {"Ada", kEmail, "sixsix", "sixsix ", "Passwords do not match."},
    };
    for (const auto& c : cases) {
        BeginRegistering(c.name, c.email, c.password, c.confirmation);
        EXPECT_EQ(screen->registerStatusText->text, c.message);
    }
    // The problem is named beneath the form, where it hides neither the form's title nor a field.
    const auto heights = [](SceneObject* object) {
        const auto corners = RectTransform::Of(*Ref(object)).WorldCorners();
        return std::ranges::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    };
    const auto status = heights(screen->registerPanel->FindChild("Status"));
    EXPECT_LE(status.max, heights(screen->registerPanel->FindChild("Panel")).min);
    EXPECT_GE(status.min, 0);
    EXPECT_EQ(Login(kEmail, ""), "Please enter your password.");

    // With the manager gone, the form must still answer instead of reaching for it. SignedIn()
    // needs the manager too, so it cannot be used after this.
    AccountServiceManager::Instance->object().Destroy();
    test.Step();
    EXPECT_THAT(Login(), testing::HasSubstr("still loading"));
}

TEST_F(AccountScreenTest, EveryRefusalOfARegistrationHasItsMessage) {
    EXPECT_EQ(Register("a da@example.org"), "Please enter a valid email address.");
    EXPECT_EQ(Register(kEmail, "111111"), "Your password is too weak.");
    EXPECT_EQ(Register(), "");
    // Starts at 1 because the successful registration above used the first attempt. Were the limit
    // 5, four duplicates would follow and the next attempt would be refused, even for a new
    // address. The two refusals before the success must not count, or the limit would come early.
    for (int i = 1; i < AccountService::kRegistrations; ++i)
        EXPECT_EQ(Register(), "An account already exists with this email.");
    EXPECT_EQ(Register("bo@example.org"), "Too many attempts. Please try again later.");
    // The limit is already used up here, yet the spoiled request must get the general message, not
    // the one about too many attempts.
    meddler->spoils = AccountOperation::CreateUser;
    EXPECT_EQ(Register(), "Registration failed. Please try again.");
}

TEST_F(AccountScreenTest, EveryRefusalOfALoginHasItsMessage) {
    EXPECT_EQ(Login("a da@example.org"), "Please enter a valid email address.");
    EXPECT_EQ(Login(), "Incorrect email address or password.");
    Register();
    EXPECT_EQ(Login(), "Please verify your email before logging in.");
    EXPECT_FALSE(SignedIn());

    // Each key takes 4 bytes in UTF-8, so this password has 200 characters but 800 bytes.
    std::string keys;
    for (int i = 0; i < 200; ++i) keys += "🔑";
    EXPECT_EQ(Login(kEmail, keys.c_str()), "Incorrect email address or password.") << "too long for the service";
    meddler->holds = AccountOperation::SignIn;
    // Pressed without the helper, so the fields keep the 800-byte password. With it, even a bare
    // Failure must read as a wrong password; the spoiled login at the end, with the normal
    // password, gets the general message.
    screen->Login();
    meddler->held.set_value({.error = AccountError::Failure});
    test.RunFor(0.2);
    EXPECT_EQ(screen->loginStatusText->text, "Incorrect email address or password.");
    meddler->holds.reset();

    // A second store on the same folder sets the flag, and the running service must heed it at the
    // next login.
    services::AccountStore(folder.path).SetDisabled(kEmail, true);
    EXPECT_EQ(Login(), "This account has been disabled.");
    // The account is still disabled, but a wrong password must not reveal that. Once the guesses
    // are used up, the right password is refused as well.
    for (int i = 0; i < AccountService::kWrongPasswords; ++i)
        EXPECT_EQ(Login(kEmail, "guess"), "Incorrect email address or password.");
    EXPECT_EQ(Login(), "Too many login attempts. Please try again later.");
    meddler->spoils = AccountOperation::SignIn;
    EXPECT_EQ(Login(), "Login failed. Please try again.");
    EXPECT_THAT(test.Selected().log, testing::Each(testing::Not(testing::HasSubstr(kPassword))));
}

TEST_F(AccountScreenTest, AVerifiedLoginWelcomesByNameOrElseAsCustomer) {
    Register();
    test.Run("open-mail");
    for (const auto& [name, welcome] : {std::pair{"Ada", "Ada"}, std::pair{" \t ", "Customer"}}) {
        meddler->renames = name;
        EXPECT_EQ(Login(), "");
        EXPECT_TRUE(screen->welcomePanel->IsActive());
        EXPECT_FALSE(screen->loginPanel->IsActive());
        EXPECT_EQ(screen->welcomeText->text, welcome);
        // Goes back to the form without signing out, so the user is still signed in after the loop
        // and only the Guest button ends that.
        screen->OpenLoginPanel();
    }
    EXPECT_TRUE(SignedIn());
    test.Run("press Guest");
    EXPECT_FALSE(SignedIn()) << "a guest plays on no one's account";
}

TEST_F(AccountScreenTest, AnUnreachableServerGivesTheConnectionMessage) {
    // No server can be reached on port 0, so the connection fails without leaving the machine. The
    // waits below watch the log, since a real connection attempt need not end within the helpers'
    // 0.2.
    test.device().Provide<AccountBackend>(
        std::make_shared<backends::HttpAccounts>(backends::AccountEndpoint{"127.0.0.1", 0}));
    Register();
    test.Run(R"(until log "Please check your internet connection and try again." 100000)");
    Login();
    test.Run(R"(until log "Please check your internet connection and try again." 100000)");
}

TEST_F(AccountScreenTest, AChainThatBreaksLaterSaysSoAndSignsOut) {
    meddler->spoils = AccountOperation::UpdateProfile;
    EXPECT_EQ(Register(), "Your account was created, but your name could not be saved.");
    EXPECT_FALSE(SignedIn());
    meddler->spoils = AccountOperation::SendVerification;
    // Needs another address, because the first account exists although its name was not saved. The
    // login below relies on that same account: it is unverified, yet the failed refresh is
    // reported, so the refresh comes before the verification check.
    EXPECT_EQ(Register("bo@example.org"), "Your account was created, but the verification email could not be sent.");
    EXPECT_FALSE(SignedIn());
    meddler->spoils = AccountOperation::Reload;
    EXPECT_EQ(Login(), "Could not refresh your account. Please try again.");
    EXPECT_FALSE(SignedIn());
}

TEST_F(AccountScreenTest, ButtonsWaitForTheRunningRequest) {
    meddler->holds = AccountOperation::SignIn;
    Login();
    // None of these presses may get through; a second sign-in would also ask the promise for its
    // future again and throw.
    test.Run("press CreateAccount\n press Guest\n press Login");
    EXPECT_EQ(screen->loginStatusText->text, "Logging in...");
    EXPECT_FALSE(screen->registerPanel->IsActive());

    AccountServiceManager::Instance->Auth->SignOut();
    // A successful reply that arrives after the sign-out must not sign the user in again.
    meddler->held.set_value({.user = AccountUser{kEmail, "Ada", true}, .token = "late"});
    test.Run(R"(until text "Login was cancelled." 1)");
    EXPECT_FALSE(SignedIn());

    meddler->holds = AccountOperation::CreateUser;
    // The old promise has given out its future and holds a value, so the next held request needs a
    // new one.
    meddler->held = {};
    test.Run("press CreateAccount");
    BeginRegistering("Ada", kEmail, kPassword, kPassword);
    test.Run("press Back\n press Register");
    EXPECT_TRUE(screen->registerPanel->IsActive()) << "the way back waits for the registration";
    EXPECT_EQ(screen->registerStatusText->text, "Checking your details...");
    meddler->held.set_value({.error = AccountError::Failure});
    test.RunFor(0.2);
    EXPECT_EQ(screen->registerStatusText->text, "Registration failed. Please try again.");
}

TEST_F(AccountScreenTest, LeavingHalfWayStillSendsTheMail) {
    BeginRegistering("Ada", kEmail, kPassword, kPassword);
    // No frame has run since the press, so the rest of the chain, up to the mail, must finish
    // without this screen.
    screen->LoadA("Menu");
    test.Run("wait 0.2\n open-mail");
    EXPECT_FALSE(SignedIn());
}

}  // namespace
}  // namespace tk::minigames
