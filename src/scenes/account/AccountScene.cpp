/*
 * Builds the account screen: one canvas with a login page, a registration page and a welcome
 * panel, all served by a single AccountAuthUI. Each builder creates its controls, stores them in
 * that component's fields and connects the buttons to its methods. Only the login page starts
 * visible. Status cards show and hide themselves according to their text, so the screen's logic
 * need only set or clear a label.
 */
#include "scenes/account/AccountScene.h"

#include "minigames/account/AccountAuthUI.h"
#include "minigames/account/AccountServiceManager.h"
#include "scenes/look/Companion.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Flourishes.h"

namespace tk::scenes {
namespace {

using namespace palette;
using minigames::AccountAuthUI;

/// Shows a message's card only while it has something to say.
class WhileItSpeaks : public Component {
public:
    Ref<Label> label;

private:
    // Runs in LateUpdate, so text set during the same frame's Update already counts. It is the
    // label's parent, the card, that is switched, not the label alone.
    void LateUpdate() override { label->object().Parent()->SetActive(!label->text.empty()); }
};

Label& AddStatus(SceneObject& page, std::string_view icon, const Place& place) {
    Label& label = AddMessage(page, "Status", icon, "", place);
    // The watcher sits on the page and not on the card it hides, because a component on an
    // inactive object gets no updates and could never show the card again. The label is set at
    // once, since LateUpdate uses it unchecked.
    page.Add<WhileItSpeaks>().label = label;
    return label;
}

/// A page is a panel with its status line beneath.
struct Form {
    SceneObject &page, &panel;
    AccountAuthUI& screen;
    // Called when any field of the form is submitted, so Enter does the same as the form's main
    // button.
    void (AccountAuthUI::*submit)();
    int rows = 0;

    TextField& AddField(std::string name, std::string_view icon, std::string prompt) {
        // The post-increment gives each field the next row, 80 lower: -90, -170, -250, -330.
        // Fields therefore appear in the order they are added.
        const Place place{kTop, {0, -90 - 80.0f * rows++}, {700, 70}};
        TextField& field = AddTextField(panel, std::move(name), icon, std::move(prompt), place);
        field.onSubmit.Add(screen, submit);
        return field;
    }
    TextField& AddSecretField(std::string name, std::string prompt) {
        TextField& field = AddField(std::move(name), "🔑", std::move(prompt));
        field.masked = true;
        return field;
    }
};

Form AddForm(SceneObject& canvas, std::string name, std::string title, Color accent, AccountAuthUI& screen,
             void (AccountAuthUI::*submit)()) {
    SceneObject& page = AddBox(canvas, std::move(name));
    // The initialisers follow the order of the members of Form, and `rows` keeps its default of 0.
    // The form holds only references to scene objects, so it can be dropped once the page is
    // built.
    return {page, AddPanel(page, "Panel", kFormPlace, std::move(title), accent), screen, submit};
}

/// One of four places along the foot of a panel.
Place Foot(float column) { return {kBottom, {(column - 1.5f) * 182, 92}, {164, 124}}; }

Button& AddPlayButton(SceneObject& panel, AccountAuthUI& screen, const Place& place) {
    Button& play = AddButton(panel, "Play", "🎈", "Play", place, kOrange);
    play.onClick.Add(screen, [&screen] { screen.LoadA("Menu"); });
    play.object().Add<Pulse>();
    return play;
}

void AddLogin(SceneObject& canvas, AccountAuthUI& screen) {
    Form form = AddForm(canvas, "LoginPanel", "Log in", kOcean, screen, &AccountAuthUI::Login);
    screen.loginPanel = form.page;
    screen.loginEmailInput = form.AddField("Email", "📧", "A grown-up's email");
    screen.loginPasswordInput = form.AddSecretField("Password", "Password");
    screen.loginStatusText = AddStatus(form.page, "💬", kFormStatusPlace);
    // Lies below the two fields, whose centres are at -90 and -170; a third field would be at -250
    // and overlap it.
    screen.outboxText = AddStatus(form.panel, "📬", {kTop, {0, -290}, {700, 120}});
    // A folder's path is long and has no blanks: it is broken where it must be, rather than shrunk out of sight.
    screen.outboxText->style.size = 24;
    screen.outboxText->style.shrinksToFit = false;

    // Foot(0) is centred at (0 - 1.5) * 182 = -273 and Foot(3) at 273, with Guest and Play at -91
    // and 91 between them. Buttons 164 wide leave gaps of 18.
    AddButton(form.panel, "CreateAccount", "✨", "New account", Foot(0), kGrape)
        .onClick.Add(screen, &AccountAuthUI::OpenRegisterPanel);
    AddButton(form.panel, "Login", "🔓", "Log in", Foot(3)).onClick.Add(screen, &AccountAuthUI::Login);
    SceneObject& play = AddPlayButton(form.panel, screen, Foot(2)).object();
    // Play stays hidden until Guest is pressed, so nobody leaves for the menu from this page
    // without choosing first.
    play.SetActive(false);
    Button& guest = AddButton(form.panel, "Guest", "🙂", "Guest", Foot(1), kTeal);
    guest.onClick.Add(screen, &AccountAuthUI::ContinueAsGuest);
    // A second handler on the same button. It captures the scene object behind the reference,
    // which outlives this function's local names.
    guest.onClick.Add(play, [&play] { play.SetActive(true); });
}

void AddRegistration(SceneObject& canvas, AccountAuthUI& screen) {
    Form form = AddForm(canvas, "RegisterPanel", "New account", kGrape, screen, &AccountAuthUI::Register);
    screen.registerPanel = form.page;
    screen.registerNameInput = form.AddField("Name", "🙂", "Your full name");
    screen.registerNameInput->characterLimit = 64;
    screen.registerEmailInput = form.AddField("Email", "📧", "A grown-up's email");
    screen.registerPasswordInput = form.AddSecretField("Password", "A password of 6 characters or more");
    screen.confirmPasswordInput = form.AddSecretField("Confirm", "The same password again");
    screen.registerStatusText = AddStatus(form.page, "💬", kFormStatusPlace);

    AddButton(form.panel, "Back", "⬅", "Back", Foot(0), kOcean).onClick.Add(screen, &AccountAuthUI::OpenLoginPanel);
    AddButton(form.panel, "Register", "👍", "Register", Foot(3)).onClick.Add(screen, &AccountAuthUI::Register);
    // Hidden only after its contents are in place; the login page's "New account" button calls
    // OpenRegisterPanel.
    form.page.SetActive(false);
}

void AddWelcome(SceneObject& canvas, AccountAuthUI& screen) {
    SceneObject& panel = AddPanel(canvas, "WelcomePanel", kFormPlace, "Welcome!", kLeaf);
    screen.welcomePanel = panel;
    AddIcon(panel, "🎉", {kTop, {0, -140}, {150, 150}});
    // Created empty, for the screen to fill in through `welcomeText`.
    screen.welcomeText = AddHeadline(panel, "", {kMiddle, {0, -10}, {720, 110}}, 72, kSun);
    AddPlayButton(panel, screen, {kBottom, {0, 104}, {200, 140}});
    panel.SetActive(false);
}

}  // namespace

void BuildAccount(Scene& scene) {
    AddCompanion(scene);
    scene.Create("AccountServiceManager").Add<minigames::AccountServiceManager>();

    SceneObject& canvas = AddCanvas(scene, "AccountScreen");
    // Must exist before the three builders run, as they store their controls in it and connect
    // buttons to it.
    auto& screen = canvas.Add<AccountAuthUI>();
    AddLogin(canvas, screen);
    AddRegistration(canvas, screen);
    AddWelcome(canvas, screen);
    AddHomeButton(canvas);
}

}  // namespace tk::scenes
