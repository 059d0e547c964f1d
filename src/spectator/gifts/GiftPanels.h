#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "spectator/obstacles/WorkerBot.h"

namespace tk::spectator {

/// What giver and receiver both see while a gift waits for their confirms. It does not sit on its own `root`.
class GiftConfirmPanelUI : public Component {
public:
    Ref<SceneObject> root;
    Ref<Label> titleText, timerText, statusText;
    Ref<Button> confirmButton, cancelButton;
    Event<ToolType> onShown;

    /// Replaces whatever gift it showed. `expiresAtTime` is on the room clock.
    void Show(const std::string& giftId, ToolType tool, const std::string& otherPlayerName, bool isGiver,
              double expiresAtTime);
    void MarkConfirmed(const std::string& giftId, bool isGiver);
    void CloseIfMatches(const std::string& giftId);
    /// Logs the message, and shows it while the panel is open.
    void Toast(const std::string& message);

private:
    void Awake() override { SetActive(root, false); }
    void Update() override;

    std::string currentGiftId;
    double expiresAt = 0;
    bool isOpen = false;
};

/// Tells for a moment how a gift has ended. It does not sit on its own `root`.
class GiftPopupPanelUI : public Component {
public:
    Ref<SceneObject> root;
    Ref<Label> messageText;
    float showSeconds = 2.5f;

    void ShowMessage(const std::string& msg);

private:
    void Awake() override { SetActive(root, false); }
    Routine HideLater();

    RoutineHandle routine;
};

/// Lists the other spectators to choose a receiver from, greying out those who cannot take the tool.
class GiftPlayerListUI : public Component {
public:
    Ref<SceneObject> rootPanel, contentRoot;
    Template rowTemplate;  ///< has an image, and a label and a button somewhere in it
    float blockedAlpha = 0.35f;

    /// Takes a tool's name or number.
    void OpenForTool(const std::string& toolName);
    void Close() { SetActive(rootPanel, false); }

private:
    void RebuildRows();

    ToolType currentTool = ToolType::None;
};

/// Lets a gift button be pressed only while its tool is held.
class GiftButtonAutoDisabler : public Component {
public:
    ToolType toolType = ToolType::None;
    Ref<Button> giftButton;        ///< the one on its own object when unset
    float refreshInterval = 0.2f;  ///< seconds

private:
    void OnEnable() override { Refresh(); }
    void Update() override;
    void Refresh();

    float nextRefreshTime = 0;
};

}  // namespace tk::spectator
