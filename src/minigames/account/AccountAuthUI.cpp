/*
 * Checks the two forms, then runs registration and login as coroutines on the service manager,
 * each waiting for one account call before it makes the next. requestRunning is raised just before
 * a chain starts and lowered by EndRegistration or EndLogin, so a new way out of a chain has to
 * pass through one of them while the screen exists. The screen may be gone after any wait, so the
 * chains test it again before they touch it. A new account is signed out once its mail has been
 * tried, and login lets in only a user whose address is verified.
 */
#include "minigames/account/AccountAuthUI.h"

#include "minigames/account/AccountServiceManager.h"
#include "platform/device/Parse.h"
#include "platform/render/Font.h"

namespace tk::minigames {
namespace {

constexpr char kStillLoading[] = "The account service is still loading. Please wait.";
constexpr char kInvalidEmail[] = "Please enter a valid email address.";
constexpr char kNoConnection[] = "Please check your internet connection and try again.";

// Dereferences the manager and its client unchecked, so the public methods test both before they
// get here.
AccountClient& Auth() { return *AccountServiceManager::Instance->Auth; }

// An unassigned field reads as empty, so the form checks treat it like one left blank.
std::string Typed(const Ref<TextField>& field) { return field ? field->Text() : ""; }
std::string TypedEmail(const Ref<TextField>& field) { return NormalizedEmail(Typed(field)); }

void Fill(const Ref<TextField>& field, std::string_view text) {
    if (field) field->SetText(text);
}

void SetStatus(const Ref<Label>& label, const std::string& message) {
    SetText(label, message);
    // An empty message clears the label and leaves no line in the log.
    if (!message.empty()) Log("{}", message);
}

const char* RegistrationFailure(const AccountCall& call) {
    using enum AccountError;
    if (call.WasCancelled()) return "Registration was cancelled.";
    const auto error = call.Error();
    if (error == EmailAlreadyInUse) return "An account already exists with this email.";
    if (error == InvalidEmail) return kInvalidEmail;
    if (error == TooManyRequests) return "Too many attempts. Please try again later.";
    if (error == NetworkRequestFailed) return kNoConnection;
    if (error == WeakPassword) return "Your password is too weak.";
    return "Registration failed. Please try again.";
}

const char* LoginFailure(const AccountCall& call) {
    using enum AccountError;
    if (call.WasCancelled()) return "Login was cancelled.";
    const auto error = call.Error();
    // An unknown address and a wrong password share one message, so the answer does not tell
    // whether the address has an account.
    if (error == Failure || error == InvalidCredential || error == WrongPassword || error == UserNotFound) {
        return "Incorrect email address or password.";
    }
    if (error == UserDisabled) return "This account has been disabled.";
    if (error == InvalidEmail) return kInvalidEmail;
    if (error == TooManyRequests) return "Too many login attempts. Please try again later.";
    if (error == NetworkRequestFailed) return kNoConnection;
    return "Login failed. Please try again.";
}

}  // namespace

void AccountAuthUI::Register() {
    if (requestRunning) return;
    const std::string name(Trimmed(Typed(registerNameInput)));
    const std::string email = TypedEmail(registerEmailInput);
    // The form is judged before requestRunning is raised, so a rejected form can be corrected and
    // sent again at once.
    if (const char* problem = RegistrationProblem(name, email)) return SetRegisterStatus(problem);

    requestRunning = true;
    SetRegisterStatus("Checking your details...");
    AccountServiceManager::Instance->StartRoutine(Registration(this, name, email, Typed(registerPasswordInput)));
}

// The order decides which message is shown when several things are wrong. Lengths are counted on
// decoded text, not bytes: a name of a single é takes two bytes in UTF-8 but is still too short.
const char* AccountAuthUI::RegistrationProblem(const std::string& name, const std::string& email) const {
    const std::string password = Typed(registerPasswordInput), confirmation = Typed(confirmPasswordInput);
    if (!AccountServiceIsReady()) return kStillLoading;
    if (DecodeUtf8(name).size() < 2) return "Please enter your full name.";
    if (!IsValidEmail(email)) return kInvalidEmail;
    if (password.empty()) return "Please enter a password.";
    if (DecodeUtf8(password).size() < 6) return "Password must contain at least 6 characters.";
    if (confirmation.empty()) return "Please confirm your password.";
    if (password != confirmation) return "Passwords do not match.";
    return nullptr;
}

// The texts are taken by value because the coroutine outlives the locals of Register. The calls
// after CreateUser name no account, so they depend on the new user still being signed in.
Routine AccountAuthUI::Registration(Ref<AccountAuthUI> screen, std::string name, std::string email,
                                    std::string password) {
    AccountCall create = Auth().CreateUser(email, password);
    co_await create.Completion();
    if (!create.Succeeded()) co_return EndRegistration(screen, RegistrationFailure(create));

    AccountCall profile = Auth().UpdateProfile(name);
    co_await profile.Completion();
    if (!profile.Succeeded()) {
        Auth().SignOut();
        co_return EndRegistration(screen, "Your account was created, but your name could not be saved.");
    }
    // The rest of the chain, including the lowering of requestRunning, happens in this routine.
    Routine mailing = SendVerificationEmail(screen, email);
    co_await mailing;
}

Routine AccountAuthUI::SendVerificationEmail(Ref<AccountAuthUI> screen, std::string registeredEmail) {
    AccountCall mail = Auth().SendVerificationEmail();
    co_await mail.Completion();
    // Signing out comes before the result and the screen are looked at, so neither a failed mail
    // nor a closed screen leaves the unverified user signed in.
    Auth().SignOut();
    if (!mail.Succeeded()) {
        co_return EndRegistration(screen, "Your account was created, but the verification email could not be sent.");
    }
    if (!screen) co_return;

    screen->ClearRegisterFields();
    Fill(screen->loginEmailInput, registeredEmail);
    Fill(screen->loginPasswordInput, "");
    screen->ShowLoginPanel();
    // The login panel is the visible one by now, so the message goes there. EndLogin lowers the
    // same flag that Register raised.
    EndLogin(screen, "Account created. Check your email and verify your account, then log in.");
    SetStatus(screen->outboxText, mail.Outbox().empty() ? "" : "The email was saved in " + mail.Outbox());
}

void AccountAuthUI::Login() {
    if (requestRunning) return;
    const std::string email = TypedEmail(loginEmailInput), password = Typed(loginPasswordInput);
    if (!AccountServiceIsReady()) return SetLoginStatus(kStillLoading);
    if (!IsValidEmail(email)) return SetLoginStatus(kInvalidEmail);
    if (password.empty()) return SetLoginStatus("Please enter your password.");

    requestRunning = true;
    SetLoginStatus("Logging in...");
    AccountServiceManager::Instance->StartRoutine(LoggingIn(this, email, password));
}

Routine AccountAuthUI::LoggingIn(Ref<AccountAuthUI> screen, std::string email, std::string password) {
    AccountCall signIn = Auth().SignIn(email, password);
    co_await signIn.Completion();
    if (!signIn.Succeeded()) co_return EndLogin(screen, LoginFailure(signIn));

    // The address may have been verified outside the app, so the account is reloaded before
    // emailVerified is read.
    AccountCall reload = Auth().Reload();
    co_await reload.Completion();
    const std::optional<AccountUser> user = Auth().CurrentUser();
    // A missing user is tested before emailVerified is read through it. After a successful reload,
    // both cases ask the user to verify the address.
    if (!reload.Succeeded() || !user || !user->emailVerified) {
        Auth().SignOut();
        co_return EndLogin(screen, reload.Succeeded() ? "Please verify your email before logging in."
                                                      : "Could not refresh your account. Please try again.");
    }
    EndLogin(screen, "");
    if (screen) screen->ShowWelcomePanel(*user);
    Log("Verified customer logged in: {}", user->email);
}

// Static, and handed the screen, so that a chain can call it after the screen has gone. Nothing is
// left to reset then, as the flag went with it.
void AccountAuthUI::EndRegistration(const Ref<AccountAuthUI>& screen, const std::string& message) {
    if (!screen) return;
    screen->requestRunning = false;
    screen->SetRegisterStatus(message);
}

void AccountAuthUI::EndLogin(const Ref<AccountAuthUI>& screen, const std::string& message) {
    if (!screen) return;
    screen->requestRunning = false;
    screen->SetLoginStatus(message);
}

void AccountAuthUI::ContinueAsGuest() {
    if (requestRunning) return;
    // Tests the pointers rather than IsReady, so guest mode also works when the service never came
    // up. Signing out drops any user who was still signed in.
    if (AccountServiceManager::Instance && AccountServiceManager::Instance->Auth) Auth().SignOut();
    SetLoginStatus("Continuing as guest...");
    Log("Guest mode selected.");
}

// Empties both passwords but keeps the typed name and address.
void AccountAuthUI::OpenRegisterPanel() {
    if (requestRunning) return;
    ShowPanel(registerPanel);
    SetLoginStatus("");
    SetRegisterStatus("");
    Fill(registerPasswordInput, "");
    Fill(confirmPasswordInput, "");
}

void AccountAuthUI::OpenLoginPanel() {
    if (requestRunning) return;
    ShowLoginPanel();
    SetLoginStatus("");
    SetRegisterStatus("");
}

void AccountAuthUI::LoadA(const std::string& sceneName) { Device::Current().LoadScene(sceneName); }

bool AccountAuthUI::AccountServiceIsReady() {
    const AccountServiceManager* manager = AccountServiceManager::Instance.Get();
    return manager && manager->IsReady && manager->Auth;
}

// A rough filter: "a.b@c" passes and "a@b" does not. An address that the service itself refuses as
// invalid gets the same message through the failure functions.
bool AccountAuthUI::IsValidEmail(std::string_view text) {
    return text.find('@') != text.npos && text.find('.') != text.npos;
}

// Shows one panel and hides the others. An unassigned panel matches none of the assigned ones, so
// all of those are hidden, which is the case ShowWelcomePanel warns about.
void AccountAuthUI::ShowPanel(const Ref<SceneObject>& panel) {
    for (const Ref<SceneObject>& each : {loginPanel, registerPanel, welcomePanel}) SetActive(each, each == panel);
}

void AccountAuthUI::ShowWelcomePanel(const AccountUser& user) {
    // A name made only of blanks counts as missing; any other is shown as it was stored,
    // untrimmed.
    SetText(welcomeText, Trimmed(user.displayName).empty() ? "Customer" : user.displayName);
    ShowPanel(welcomePanel);
    if (!welcomePanel) LogWarning("The welcome panel is not assigned.");
    SetLoginStatus("");
}

void AccountAuthUI::SetLoginStatus(const std::string& message) { SetStatus(loginStatusText, message); }
void AccountAuthUI::SetRegisterStatus(const std::string& message) { SetStatus(registerStatusText, message); }

void AccountAuthUI::ClearRegisterFields() {
    for (const auto& field : {registerNameInput, registerEmailInput, registerPasswordInput, confirmPasswordInput})
        Fill(field, "");
    SetRegisterStatus("");
}

}  // namespace tk::minigames
