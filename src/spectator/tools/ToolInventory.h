#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "spectator/obstacles/Clearing.h"

namespace tk::spectator {

/// The tools and robots that this spectator holds, and the buttons that hand a tool to the robot being looked at.
class ToolInventory : public Component {
public:
    static inline Singleton<ToolInventory> Instance;

    Ref<SceneObject> selectButton;    ///< the scene shows it; this component only hides it
    Ref<SceneObject> inventoryPanel;  ///< holds the tool buttons
    Objects SendButtons;              ///< for gifts

    Ref<Button> hammerButton, shovelButton, pickAxeButton, axeButton, spannerButton, chiselButton, chainSawButton;
    // The counts as shown in play.
    Ref<Label> hammerCountText, shovelCountText, pickAxeCountText, axeCountText, spannerCountText, chiselCountText,
        chainSawCountText, WorkerBotsText;
    // The counts as shown while collecting.
    Ref<Label> StarthammerCountText, StartshovelCountText, StartpickAxeCountText, StartaxeCountText,
        StartspannerCountText, StartchiselCountText, StartchainSawCountText, StartWorkerBotsText;

    int hammerCount = 0, shovelCount = 0, pickAxeCount = 0, axeCount = 0, spannerCount = 0, chiselCount = 0,
        chainSawCount = 0;
    int WorkerBotCount = 0;
    Ref<WorkerBot> currentWorker;
    int tempToolType = 0;  ///< the tool last chosen

    /// Which of the fields above belong to one tool: `inventory.*fields->button`.
    struct ToolFields {
        int ToolInventory::*count;
        Ref<Button> ToolInventory::*button;
        Ref<Label> ToolInventory::*countText, ToolInventory::*startCountText;
    };
    /// Null for anything that is no tool.
    static const ToolFields* FieldsOf(ToolType tool);

    int GetCount(ToolType tool) const;
    /// Never goes below 0. Leaves the texts as they are.
    void AddToCount(ToolType tool, int amount);
    bool HasAnyAssignableToolForWorker(const WorkerBot* robot) const {
        return !GetAssignableToolsForWorker(robot).empty();
    }
    std::vector<ToolType> GetAssignableToolsForWorker(const WorkerBot* robot) const;

    void SetCurrentWorkerBot(WorkerBot* robot);
    void OnSelectButtonPressed();
    /// Takes a tool's name or number, and hands that tool to the current robot on every device.
    void OnToolButtonClicked(const std::string& toolName);

    void UpdateInventoryUI();
    /// Also lets only those buttons be pressed whose tool is held and suits the current robot.
    void UpdateInventoryUIForCurrentWorker();
    /// Writes every count, the robots' too, into both sets of texts.
    void ShowAllCounts();
    void SendButtonsActivation(bool shown) { SetAllActive(SendButtons, shown); }

private:
    void Awake() override;
    bool Assign(ToolType tool);
};

inline void ShowCount(const Ref<Label>& label, int count) {
    if (label) label->text = std::to_string(count);
}

}  // namespace tk::spectator
