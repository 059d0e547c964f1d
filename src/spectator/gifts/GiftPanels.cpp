/*
 * Shows the gift handshake to the player and hands button presses to ToolGiftManager, which keeps
 * the gifts themselves. The list picks a receiver and asks the manager for a gift; the manager
 * opens the confirm panel, and uses the popup to tell how the gift ended. The confirm panel
 * remembers one gift id, so that calls about other gifts leave it alone.
 */
#include "spectator/gifts/GiftPanels.h"

#include <ranges>

#include "platform/ui/Image.h"
#include "spectator/gifts/SpectatorToolPropsSync.h"
#include "spectator/gifts/ToolGiftManager.h"

namespace tk::spectator {
namespace {

/// Names are typed by children, 24 characters at most, and the room adds a few to a spectator's. A longer one is
/// another device's doing, and is cut at a whole character.
constexpr std::size_t kMaxShownNameBytes = 32;

std::string Shown(std::string_view name) {
    if (name.size() <= kMaxShownNameBytes) return std::string(name);
    // name[end] is the first byte left out. While that is a UTF-8 continuation byte the cut would
    // split a character, so it moves back: a three-byte character at bytes 30 to 32 is dropped
    // whole and the cut lands at 30.
    std::size_t end = kMaxShownNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return std::string(name.substr(0, end));
}

/// A row and everything written on it.
void Fade(const SceneObject& row, float alpha) {
    if (auto* plate = row.Get<Image>()) plate->color.a = alpha;
    for (Label* label : row.GetAllInChildren<Label>(Inactive::Include)) label->color.a = alpha;
}

}  // namespace

void GiftConfirmPanelUI::Show(const std::string& giftId, ToolType tool, const std::string& otherPlayerName,
                              bool isGiver, double expiresAtTime) {
    currentGiftId = giftId;
    expiresAt = expiresAtTime;
    isOpen = true;
    SetActive(root, true);
    const std::string other = Shown(otherPlayerName);
    SetText(titleText, isGiver ? fmt::format("Gift {} to {}?", EnumName(tool), other)
                               : fmt::format("Receive {} from {}?", EnumName(tool), other));
    SetText(statusText, "Press CONFIRM at the same time.");

    const auto bind = [&](const Ref<Button>& button, void (ToolGiftManager::*act)(const std::string&)) {
        if (!button) return;
        // The panel serves one gift after another, so the last gift's handler goes before the new
        // one is added. The new one holds its own copy of the id, and looks the manager up when
        // pressed.
        button->onClick.Remove(*this);
        button->onClick.Add(*this, [giftId, act] {
            if (ToolGiftManager::Instance) (*ToolGiftManager::Instance.*act)(giftId);
        });
    };
    bind(confirmButton, &ToolGiftManager::ConfirmGift);
    bind(cancelButton, &ToolGiftManager::CancelGift);
    onShown.Fire(tool);
}

void GiftConfirmPanelUI::Update() {
    if (!isOpen) return;
    // Clamped at 0, which makes the exact comparison below work. This closes the panel only; the
    // manager expires the gift by its own check.
    const double remaining = std::max(expiresAt - Room().Time(), 0.0);
    SetText(timerText, fmt::format("Time left: {:.1f}s", remaining));
    if (remaining == 0) CloseIfMatches(currentGiftId);
}

void GiftConfirmPanelUI::MarkConfirmed(const std::string& giftId, bool /*isGiver*/) {
    if (giftId == currentGiftId) SetText(statusText, "Confirmed. Waiting for the other player...");
}

void GiftConfirmPanelUI::CloseIfMatches(const std::string& giftId) {
    // A late close for an earlier gift must not hide the one shown now.
    if (giftId != currentGiftId) return;
    isOpen = false;
    currentGiftId.clear();
    SetActive(root, false);
}

void GiftConfirmPanelUI::Toast(const std::string& message) {
    Log("[GiftConfirmPanelUI] {}", message);
    if (root && root->IsActive()) SetText(statusText, message);
}

void GiftPopupPanelUI::ShowMessage(const std::string& msg) {
    if (!root || !messageText) return LogWarning("[GiftPopupPanelUI] Missing root/messageText reference.");
    if (!object().IsActive()) return;  // nothing would hide it again
    messageText->text = msg;
    // Without this, the timer of an earlier message would cut the new one short: with 2.5 seconds,
    // messages at 0 and 2 would both go at 2.5, instead of the second staying until 4.5.
    routine.Stop();
    root->SetActive(true);
    routine = StartRoutine(HideLater());
}

Routine GiftPopupPanelUI::HideLater() {
    co_await Seconds(showSeconds);
    SetActive(root, false);
}

void GiftPlayerListUI::OpenForTool(const std::string& toolName) {
    const auto tool = ParseTool(toolName);
    if (!tool) return LogWarning("[GiftPlayerListUI] Invalid tool string: {}", toolName);
    if (std::ranges::none_of(Room().Players(), race::IsSpectator)) {
        return Log("[GiftPlayerListUI] No spectators in room, cannot gift.");
    }
    currentTool = *tool;
    RebuildRows();
    SetActive(rootPanel, true);
}

void GiftPlayerListUI::RebuildRows() {
    if (!contentRoot || !rowTemplate) return;
    for (SceneObject* row : contentRoot->Children() | std::views::reverse) {
        row->SetActive(false);
        row->Destroy();
    }
    for (const RoomPlayer& player : Room().Players()) {
        if (player.actor == Room().LocalActor() || !race::IsSpectator(player)) continue;
        const bool hasRobots = PublishedCount(player, race::PROP_WORKERBOTS) > 0;
        const bool hasTool = PublishedCount(player, CountKeyOf(currentTool)) > 0;
        // Published counts can lag behind the inventory, so this is a hint for the giver; the
        // receiver's device looks at its real tool count when the gift is executed.
        const bool blocked = hasTool || !hasRobots;

        const SceneObject& row = scene().Instantiate(rowTemplate, contentRoot.Get());
        const char* remark = !hasRobots ? " (No WorkerBots)" : hasTool ? " (Already has)" : "";
        SetText(row.GetInChildren<Label>(), Shown(race::DisplayName(player, "Spectator")) + remark);
        Fade(row, blocked ? blockedAlpha : 1);

        auto* button = row.GetInChildren<Button>();
        if (!button) continue;
        button->interactable = !blocked;
        // Keeps the actor number and not the player, who may have left by the time of the press.
        // RequestGift does nothing for a null player.
        button->onClick.Add(*this, [this, actor = player.actor] {
            if (ToolGiftManager::Instance)
                ToolGiftManager::Instance->RequestGift(currentTool, Room().FindPlayer(actor));
            Close();
        });
    }
}

void GiftButtonAutoDisabler::Update() {
    if (Time() < nextRefreshTime) return;
    nextRefreshTime = Time() + refreshInterval;
    Refresh();
}

void GiftButtonAutoDisabler::Refresh() {
    if (!giftButton) giftButton = object().Get<Button>();
    if (giftButton)
        giftButton->interactable = ToolInventory::Instance && ToolInventory::Instance->GetCount(toolType) > 0;
}

}  // namespace tk::spectator
