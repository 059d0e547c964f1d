#pragma once

#include "platform/account/AccountClient.h"
#include "platform/ui/TextField.h"

namespace tk::minigames {

/// The account screen: registers, logs in a verified user, or lets a guest through.
class AccountAuthUI : public Component {
public:
    Ref<SceneObject> loginPanel, registerPanel, welcomePanel;
    Ref<TextField> loginEmailInput, loginPasswordInput;
    Ref<TextField> registerNameInput, registerEmailInput, registerPasswordInput, confirmPasswordInput;
    Ref<Label> loginStatusText, registerStatusText, welcomeText;
    /// Says where the verification mail is when it was kept in a folder.
    Ref<Label> outboxText;

    // These do nothing while a request runs.
    void Register();
    void Login();
    void ContinueAsGuest();
    void OpenRegisterPanel();
    void OpenLoginPanel();

    void LoadA(const std::string& sceneName);

private:
    void Start() override { ShowLoginPanel(); }

    // The chains run on the service manager and hold the screen loosely. Leaving the scene half way thus leaves no
    // account without its mail, and no unverified user signed in.
    static Routine Registration(Ref<AccountAuthUI> screen, std::string name, std::string email, std::string password);
    static Routine SendVerificationEmail(Ref<AccountAuthUI> screen, std::string registeredEmail);
    static Routine LoggingIn(Ref<AccountAuthUI> screen, std::string email, std::string password);
    static void EndRegistration(const Ref<AccountAuthUI>& screen, const std::string& message);
    static void EndLogin(const Ref<AccountAuthUI>& screen, const std::string& message);

    static bool AccountServiceIsReady();
    static bool IsValidEmail(std::string_view text);
    /// The first thing that is wrong with the registration form; null when nothing is.
    const char* RegistrationProblem(const std::string& name, const std::string& email) const;

    void ShowPanel(const Ref<SceneObject>& panel);
    void ShowLoginPanel() { ShowPanel(loginPanel); }
    void ShowWelcomePanel(const AccountUser& user);
    void SetLoginStatus(const std::string& message);
    void SetRegisterStatus(const std::string& message);
    void ClearRegisterFields();

    bool requestRunning = false;
};

}  // namespace tk::minigames
