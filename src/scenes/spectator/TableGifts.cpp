/*
 * Builds the displays through which helpers give each other tools. A button in the tray opens the
 * list of receivers for its tool; the confirm panel and the two popups are handed to the gift
 * manager, which works them from then on. The manager may come from an earlier race, so AddGifts
 * points it at this race's panels each time. The tray belongs to the table's display, while the
 * lists and panels lie on a canvas of their own.
 */
#include "platform/audio/AudioSource.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Flourishes.h"
#include "scenes/spectator/Table.h"
#include "scenes/spectator/ToolModels.h"
#include "spectator/gifts/SpectatorToolPropsSync.h"
#include "spectator/gifts/ToolGiftManager.h"

namespace tk::scenes {
namespace {

using namespace palette;
using namespace spectator;

/// Sets the receivers' rows out in one column, or in three when they are many.
class ReceiverGrid : public Component {
public:
    Ref<SceneObject> whenEmpty;

private:
    void LateUpdate() override {
        std::vector<SceneObject*> rows = object().Children();
        // A row that is about to be destroyed can still be among the children. Counted, it would
        // leave a gap in the grid and keep the notice for an empty list hidden.
        std::erase_if(rows, [](const SceneObject* row) { return row->IsDoomed(); });
        whenEmpty->SetActive(rows.empty());

        // Up to four rows stand in one column of large cells, and from five on they share three
        // columns of small ones. Seven rows give (7 + 2) / 3 = 3 lines, since the division rounds
        // up.
        const int count = static_cast<int>(rows.size()), columns = count > 4 ? 3 : 1;
        const Vec2 cell = count > 4 ? Vec2{290, 68} : Vec2{640, 104};
        const int lines = (count + columns - 1) / columns;
        // The panel, which is the parent of the rows' box, fits itself to the grid: seven rows
        // make it 3 * 290 + 50 = 920 wide and 3 * 68 + 164 = 368 high. The minimum of 104 leaves
        // space for the notice when there are no rows.
        RectTransform::Of(*object().Parent())
            .SetSizeDelta({cell.x * columns + 50, std::max(cell.y * lines, 104.0f) + 164});
        for (int i = 0; i < count; ++i) {
            const int line = i / columns;
            // Columns are centred on the box: three of them lie at -290, 0 and 290, a single one
            // at 0. The half line puts each row's centre in the middle of its line.
            const Vec2 offset{(i % columns - (columns - 1) / 2.0f) * cell.x, -(line + 0.5f) * cell.y};
            PlaceAt(*rows[i], {kTop, offset, cell - Vec2{8, count > 4 ? 4.0f : 14.0f}});
        }
    }
};

Image& AddGiftPicture(SceneObject& parent, const Place& place) {
    auto& picture = AddBox(parent, "Picture", place).Add<Image>();
    picture.preserveAspect = true;
    return picture;
}

// The template from which the list makes its rows. The label starts empty, for the list to fill
// with a name, and its left inset of 76 clears the icon, which ends at 64.
SceneObject& BuildReceiverRow(Scene& scene) {
    SceneObject& row = scene.Create("Receiver");
    auto& plate = row.Add<Image>();
    plate.color = Lighter(kPink, 0.45f);
    plate.plate = {.cornerRadius = 24, .border = 4, .lip = 4, .gloss = 0.3f};
    AddIcon(row, "🙂", {kLeftEdge, {40, 2}, {48, 48}});
    AddLabel(row, "", Stretched(76, 6, 10, 2), 32, TextAlign::Left);
    MakeButton(row).mutedWhenUnusable = false;
    return row;
}

GiftPlayerListUI& AddReceiverList(SceneObject& hud) {
    SceneObject& veil = AddVeil(hud, "Receivers");
    SceneObject& panel = AddPanel(veil, "Panel", {kMiddle, {}, {920, 640}}, "🎁 Who gets it?", kPink);
    // Sits on the canvas and not on the veil, which is switched off while the list is closed.
    auto& list = hud.Add<GiftPlayerListUI>();
    list.rootPanel = veil;
    list.rowTemplate = BuildReceiverRow;
    list.contentRoot = AddBox(panel, "Rows", Stretched(20, 110, 20, 50));
    // The notice is a child of the panel, beside the rows' box. Inside the box it would be counted
    // as a row itself, and the list would never be empty.
    list.contentRoot->Add<ReceiverGrid>().whenEmpty =
        AddLabel(panel, "You are the only helper in the room. Ask a friend to join!", Stretched(30, 110, 30, 44), 36)
            .object();
    AddButton(panel, "CloseGifts", "❌", "Close", {kBottom, {0, 62}, {220, 84}}, kOcean)
        .onClick.Add(list, &GiftPlayerListUI::Close);
    veil.SetActive(false);
    return list;
}

void AddGiftButtons(const Table& table, SceneObject& tray, GiftPlayerListUI& list) {
    const auto cell = [](int index) {
        const int line = index / 2;
        return Place{kTopLeft, {42 + 76.0f * (index % 2), -40 - 73.0f * line}, {72, 70}};
    };
    AddIcon(tray, "🎁", {kTopLeft, cell(0).offset + Vec2{0, 10}, {46, 46}});
    AddHeadline(tray, "Give", {kTopLeft, cell(0).offset - Vec2{0, 22}, {72, 28}}, 22);

    int index = 1;
    for (const ToolType tool : kAllTools) {
        const std::string name(EnumName(tool));
        Button& button = AddButton(tray, "Gift" + name, "", "", cell(index++), Lighter(kPink));
        AddGiftPicture(button.object(), Stretched(6)).sprite = ToolPicture(tool);
        button.object().Add<GiftButtonAutoDisabler>().toolType = tool;
        // The name is captured by value because the loop's string is gone long before the button
        // is pressed; the list lives on in the scene.
        button.onClick.Add(list, [&list, name] { list.OpenForTool(name); });
    }
    tray.SetActive(false);
    // The tray stays hidden until the inventory shows its send buttons, which the guide asks for
    // when it finishes.
    table.inventory.SendButtons = {tray};
}

GiftConfirmPanelUI& AddGiftConfirmPanel(SceneObject& hud) {
    auto& confirm = hud.Add<GiftConfirmPanelUI>();
    confirm.root = AddVeil(hud, "GiftOffer");
    SceneObject& panel = AddPanel(*confirm.root, "Panel", {kMiddle, {}, {820, 500}}, "🎁 A gift!", kPink);
    confirm.titleText = AddLabel(panel, "", {kTop, {0, -84}, {760, 70}}, 44);
    confirm.statusText = AddLabel(panel, "", {kTop, {80, -170}, {580, 84}}, 32);
    confirm.timerText = AddCounter(panel, "GiftTimer", "⏰", "", {kTop, {80, -254}, {340, 60}});
    Image& picture = AddGiftPicture(panel, {kTopLeft, {120, -204}, {170, 170}});
    // One panel serves every tool, so the picture is chosen anew each time an offer is shown.
    confirm.onShown.Add(picture, [&picture](ToolType tool) {
        picture.sprite = ToolPicture(tool);
        PlayClip(AudioClip::Load("speech/gift-together"));
    });

    confirm.cancelButton = AddButton(panel, "Cancel", "❌", "Cancel", {kBottomLeft, {140, 104}, {170, 140}}, kSand);
    confirm.confirmButton = AddButton(panel, "Confirm", "🤝", "CONFIRM", {kBottom, {80, 110}, {300, 160}});
    confirm.confirmButton->object().Add<Pulse>();
    return confirm;
}

GiftPopupPanelUI& AddGiftPopup(SceneObject& hud, std::string name, std::string_view icon, Color accent) {
    auto& popup = hud.Add<GiftPopupPanelUI>();
    popup.messageText = AddMessage(hud, std::move(name), icon, "", {kMiddle, {0, 110}, {780, 140}}, accent);
    popup.messageText->style.size = 34;
    popup.root = popup.messageText->object().Parent();
    return popup;
}

}  // namespace

void AddGifts(const Table& table) {
    SceneObject& tray =
        AddPlate(table.hud, "Gifts", {kBottomLeft, {88, 350}, {160, 300}}, kInk.WithAlpha(0.35f)).object();
    // Above the rest of the display, and awake from the moment that a spectator can be offered a gift.
    SceneObject& canvas = AddCanvas(*table.land.Parent(), "GiftCanvas", 8);
    AddGiftButtons(table, tray, AddReceiverList(canvas));
    canvas.Add<SpectatorToolPropsSync>();

    // AddSpectatorSide has already asked for the manager before the table is built, so this finds
    // that same one and replaces the panels it may hold from an earlier race.
    ToolGiftManager& gifts = GiftManager(canvas.scene());
    gifts.confirmPanel = AddGiftConfirmPanel(canvas);
    gifts.senderPopup = AddGiftPopup(canvas, "GiftSent", "🤝", kTeal);
    gifts.receiverPopup = AddGiftPopup(canvas, "GiftReceived", "🎁", kPink);
    gifts.OnSentGift.Add(canvas, [] { PlayClip(AudioClip::Load("sounds/success")); });
    gifts.OnRecievedGift.Add(canvas, [] { PlayClip(AudioClip::Load("sounds/fanfare")); });
}

ToolGiftManager& GiftManager(Scene& scene) {
    // A new one has not woken while the scene is being built, so it is looked for among the objects.
    if (auto* kept = scene.Find<ToolGiftManager>()) return *kept;
    return scene.Create("ToolGiftManager").Add<ToolGiftManager>();
}

}  // namespace tk::scenes
