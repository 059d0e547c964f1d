/*
 * Builds the lobby scene: a screen to choose a role, one form for each role, and the panel of the
 * joined room. Pressing a button or submitting a field calls a NetworkManager or UIManager method,
 * and the builders hand those managers references to the fields, texts and panels they work with.
 * The forms and the room panel are siblings on one canvas, and OutsideOnly checks each frame
 * whether the device is in a room and shows or hides the forms accordingly. The NetworkManager may
 * be left over from an earlier visit, so it has to be found or made before any form is bound to
 * it.
 */
#include "scenes/lobby/LobbyScene.h"

#include "platform/device/Parse.h"
#include "race/lobby/NetworkManager.h"
#include "race/lobby/PlayerManager.h"
#include "race/lobby/UIManager.h"
#include "scenes/lobby/Roster.h"
#include "scenes/look/Companion.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Flourishes.h"

namespace tk::scenes {
namespace {

using namespace palette;
using race::NetworkManager;
using race::PlayerType;
using race::UIManager;

// Shared by Next, Done and Start, so that the button leading onward keeps its place from screen to
// screen.
constexpr Place kOnward{kBottomRight, {-110, 96}, {140, 128}};
// Holds for room names as well as people's names, since AddNameField makes both.
constexpr std::size_t kNameLength = 24;

// Rows hang from the top of the panel, 94 apart and 78 high, which leaves a gap of 16: row 0 lies
// at -104, row 1 at -198 and row 2 at -292.
Place Row(int index) { return {kTop, {0, -104 - 94.0f * index}, {700, 78}}; }

/// The manager of an earlier visit serves again. Its status line goes along into the race, to report a lost connection.
NetworkManager& RoomManager(Scene& scene) {
    // Returning here also skips the canvas and the scene listener below, so a second visit does
    // not add another status card or move it twice.
    if (NetworkManager::Instance) return *NetworkManager::Instance;
    auto& manager = scene.Create("NetworkManager").Add<NetworkManager>();
    SceneObject& canvas = AddCanvas(manager.object(), "RoomStatus", 50);
    manager.statusText = AddMessage(canvas, "Status", "📡", "", kFormStatusPlace);
    manager.ShowStatus("");
    SceneObject& card = *manager.statusText->object().Parent();
    // The status card is placed anew after each scene load: above the middle in the scene named by
    // SceneToLoad, and beneath the form panel in any other.
    Device::Current().onSceneLoaded.Add(manager, [&manager, &card] {
        const bool racing = card.scene().Name() == manager.SceneToLoad;
        PlaceAt(card, racing ? Place{kMiddle, {0, 150}, {700, 92}} : kFormStatusPlace);
    });
    return manager;
}

// The dropdown holds the one true choice. The cards beneath the title only set its value, and the
// glows follow its change event, so that card, glow and dropdown agree whichever of them was used.
SceneObject& AddRoleScreen(SceneObject& forms, UIManager& screen) {
    SceneObject& panel = AddPanel(forms, "RolePanel", kFormPlace, "Who are you?");
    std::vector<Dropdown::Option> options;
    for (const RoleLook& look : kRoleLooks) options.push_back({NameOf(look.role), Emoji(look.icon)});
    Dropdown& role = AddDropdown(panel, "Role", options, {kBottomLeft, {320, 96}, {540, 88}});
    screen.roleDropdown = role;

    for (const RoleLook& look : kRoleLooks) {
        const int index = static_cast<int>(look.role);
        // Host, Player and Spectator have the indices 0, 1 and 2, which puts the cards at x =
        // -250, 0 and 250. Being 220 wide, they stand 30 apart.
        const Place place{kTop, {(index - 1) * 250.0f, -200}, {220, 250}};
        // 24 larger than the card both ways, so that a rim of 12 shows around it. It is added
        // before the card, which goes on top.
        SceneObject& glow =
            AddPlate(panel, "Chosen", {kTop, place.offset, place.size + Vec2{24, 24}}, kSun, 48).object();
        glow.Add<Pulse>().amount = 0.02f;
        // The listener below hears only of changes, so the glow of the initial choice has to be
        // lit by hand.
        glow.SetActive(index == role.Value());
        role.onValueChanged.Add(glow, [&glow, index](int chosen) { glow.SetActive(chosen == index); });
        AddButton(panel, fmt::format("{}Card", NameOf(look.role)), look.icon, look.duty, place, look.color)
            .onClick.Add(role, [&role, index] { role.SetValue(index); });
    }
    AddButton(panel, "Next", "➡", "Next", kOnward).onClick.Add(screen, &UIManager::OnDonePressed);
    return panel;
}

/// The panel of one role, hidden until it is chosen.
struct RoleForm {
    SceneObject& panel;
    TextField &room, &name;
};

// Every field made here takes at most kNameLength characters. The row number decides its height on
// the panel.
TextField& AddNameField(SceneObject& panel, int row, std::string name, std::string_view icon, std::string prompt) {
    TextField& field = AddTextField(panel, std::move(name), icon, std::move(prompt), Row(row));
    field.characterLimit = kNameLength;
    return field;
}

// Room and name fields, Done and Back are alike for all roles; `done` is the manager's method for
// this one. The returned references let AddRoleForms hand the fields to the manager, which reads
// its input through them.
RoleForm AddRoleForm(SceneObject& forms, PlayerType role, UIManager& screen, NetworkManager& manager,
                     void (NetworkManager::*done)()) {
    // Looks the role up by its number, so kRoleLooks has to stay in the order of PlayerType.
    const RoleLook& look = kRoleLooks[static_cast<int>(role)];
    SceneObject& panel = AddPanel(forms, fmt::format("{}Panel", NameOf(role)), kFormPlace, look.duty, look.color);
    const RoleForm form{
        panel,
        AddNameField(panel, 0, "Room", "🚪",
                     role == PlayerType::Host ? "Give your room a name" : "The name of the host's room"),
        AddNameField(panel, 1, "Name", "🙂", "Your name")};
    // The capture binds to the text field itself and not to the local `form`, so the handlers can
    // run long after this function has returned.
    const auto submit = [&manager, done, role, &name = form.name] {
        // The others see a kart only by its racer's name, and many a child cannot type one yet.
        if (role != PlayerType::Spectator && Trimmed(name.Text()).empty()) {
            // Written into the field before `done` is called, so that the manager finds it there
            // like a typed name, and the child sees it too. A name of nothing but spaces is
            // replaced as well.
            name.SetText(fmt::format("Racer {}", Rng().Between(100, 999)));
        }
        (manager.*done)();
    };
    // Submitting either field does the same as pressing Done, including the made-up name.
    for (TextField* field : {&form.room, &form.name}) {
        field->onSubmit.Add(manager, [submit](const std::string&) { submit(); });
    }
    AddIcon(panel, look.icon, {kBottom, {0, 100}, {130, 130}});
    AddButton(panel, "Done", "👍", "Done", kOnward).onClick.Add(manager, submit);

    Button& back = AddButton(panel, "Back", "⬅", "Back", {kBottomLeft, {110, 96}, {140, 128}}, kOcean);
    // Back has two listeners: one leaves through the manager, in case joining has already begun,
    // and the other brings back the choice of roles.
    back.onClick.Add(manager, &NetworkManager::Leave);
    back.onClick.Add(screen, &UIManager::ShowMainPanel);
    panel.SetActive(false);
    return form;
}

// Each form is built first and its parts are then assigned to the manager's fields for that role.
// On a later visit this replaces the references to the previous visit's widgets.
void AddRoleForms(SceneObject& forms, UIManager& screen, NetworkManager& manager) {
    const RoleForm host = AddRoleForm(forms, PlayerType::Host, screen, manager, &NetworkManager::OnHostDonePressed);
    screen.hostPanel = host.panel;
    manager.hostRoomNameInputField = host.room;
    manager.hostPlayerNameInputField = host.name;
    manager.levelDropdown = AddDropdown(host.panel, "Level", {{"Easy", Emoji("🐣")}, {"Medium", Emoji("🐥")}}, Row(2));

    const RoleForm player =
        AddRoleForm(forms, PlayerType::Player, screen, manager, &NetworkManager::OnPlayerDonePressed);
    screen.playerPanel = player.panel;
    manager.playerJoinRoomInputField = player.room;
    manager.playerNameInputField = player.name;

    const RoleForm spectator =
        AddRoleForm(forms, PlayerType::Spectator, screen, manager, &NetworkManager::OnSpectatorDonePressed);
    screen.spectatorPanel = spectator.panel;
    manager.spectatorJoinRoomInputField = spectator.room;
    manager.spectatorNameInputField = spectator.name;
    manager.spectatorTargetPlayerInputField =
        AddNameField(spectator.panel, 2, "Racer", "🏎", "The racer you cheer for");
    // Can go straight to the manager's method, without `submit`, because a spectator's empty name
    // is not filled in anyway.
    manager.spectatorTargetPlayerInputField->onSubmit.Add(manager, &NetworkManager::OnSpectatorDonePressed);
}

// The texts start empty and are the manager's to fill in. The panel starts hidden, and the roster
// redraws itself whenever it is enabled.
SceneObject& AddRoomPanel(SceneObject& canvas, NetworkManager& manager) {
    SceneObject& panel = AddPanel(canvas, "RoomPanel", kFormPlace, "", kTeal);
    Image& ribbon = AddTile(panel, "Title", {kTop, {}, {520, 72}}, kTeal);
    manager.roomNameText = AddHeadline(ribbon.object(), "", Stretched(20, 8, 20, 4), 38);
    manager.playerNameText = AddCounter(panel, "JoinedAs", "🙂", "", {kTop, {-228, -78}, {304, 50}});
    manager.playerCountText = AddCounter(panel, "PlayerCount", "👥", "", {kTop, {36, -78}, {204, 50}});
    manager.spectatorCountText = AddCounter(panel, "SpectatorCount", "🤖", "", {kTop, {264, -78}, {232, 50}});

    Button& start = AddButton(panel, "Start", "🏁", "Start", kOnward);
    start.onClick.Add(manager, &NetworkManager::OnStartGamePressed);
    auto& roster = AddBox(panel, "Roster", Stretched(30, 168, 30, 112)).Add<Roster>();
    // The roster merely tints this image. It does not disable the button, so a press reaches
    // OnStartGamePressed on any device.
    roster.startButton = start.object().Get<Image>();
    roster.startHint = AddLabel(panel, "", {kBottomLeft, {330, 96}, {560, 90}}, 30, TextAlign::Right);
    panel.SetActive(false);
    return panel;
}

/// Puts the forms away while the device is in a room.
class OutsideOnly : public Component {
public:
    Ref<SceneObject> forms;

private:
    // This component sits on the canvas and not on the forms it hides: on an inactive object its
    // Update would stop, and the forms would not come back after leaving the room.
    void Update() override { forms->SetActive(!Room().InRoom()); }
};

}  // namespace

// The manager comes before the forms, whose buttons and fields are bound to it, and the UIManager
// before the role screen, which stores its dropdown there.
void BuildLobby(Scene& scene) {
    AddCompanion(scene);
    NetworkManager& manager = RoomManager(scene);
    scene.Create("PlayerManager").Add<race::PlayerManager>();

    SceneObject& canvas = AddCanvas(scene, "Lobby");
    SceneObject& forms = AddBox(canvas, "Forms");
    auto& screen = scene.Create("UIManager").Add<UIManager>();
    screen.mainPanel = AddRoleScreen(forms, screen);
    AddRoleForms(forms, screen, manager);
    manager.lobbyPanel = AddRoomPanel(canvas, manager);
    canvas.Add<OutsideOnly>().forms = forms;
    AddHomeButton(canvas);
}

}  // namespace tk::scenes
