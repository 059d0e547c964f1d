/*
 * Keeps the counts of tools and robots, shows them, and hands tools to the current robot.
 * SetCurrentWorkerBot chooses the robot, OnSelectButtonPressed opens the panel, and
 * OnToolButtonClicked assigns a tool and passes the news on through the coordinator. FieldsOf ties
 * each tool to its count, button and labels, so one loop can serve them all. PickupLimiter raises
 * the same counts from outside.
 */
#include "spectator/tools/ToolInventory.h"

#include "race/helpers/AudioManager.h"
#include "spectator/obstacles/RemoveObsticlesAR.h"

namespace tk::spectator {

const ToolInventory::ToolFields* ToolInventory::FieldsOf(ToolType tool) {
    using I = ToolInventory;
    // The row is the tool's number less one, so the rows must keep the order of ToolType. None and
    // unnamed numbers give null; the loops over kAllTools don't check for that and rely on it
    // holding real tools.
    static constexpr ToolFields kFields[] = {
        {&I::hammerCount, &I::hammerButton, &I::hammerCountText, &I::StarthammerCountText},
        {&I::shovelCount, &I::shovelButton, &I::shovelCountText, &I::StartshovelCountText},
        {&I::pickAxeCount, &I::pickAxeButton, &I::pickAxeCountText, &I::StartpickAxeCountText},
        {&I::axeCount, &I::axeButton, &I::axeCountText, &I::StartaxeCountText},
        {&I::spannerCount, &I::spannerButton, &I::spannerCountText, &I::StartspannerCountText},
        {&I::chiselCount, &I::chiselButton, &I::chiselCountText, &I::StartchiselCountText},
        {&I::chainSawCount, &I::chainSawButton, &I::chainSawCountText, &I::StartchainSawCountText},
    };
    return IsNamed(tool) && tool != ToolType::None ? &kFields[static_cast<int>(tool) - 1] : nullptr;
}

int ToolInventory::GetCount(ToolType tool) const {
    const ToolFields* fields = FieldsOf(tool);
    return fields ? this->*fields->count : 0;
}

// The count stops at zero: 1 with an amount of -3 gives 0. There is no upper limit here.
void ToolInventory::AddToCount(ToolType tool, int amount) {
    if (const ToolFields* fields = FieldsOf(tool)) this->*fields->count = std::max(GetCount(tool) + amount, 0);
}

// Keeps the tools that the robot may use and that are in stock. No robot gives an empty list,
// which disables the tool buttons.
std::vector<ToolType> ToolInventory::GetAssignableToolsForWorker(const WorkerBot* robot) const {
    if (!robot) return {};
    std::vector<ToolType> tools = robot->GetAllowedToolsForThisBot();
    std::erase_if(tools, [this](ToolType tool) { return GetCount(tool) < 1; });
    return tools;
}

void ToolInventory::SetCurrentWorkerBot(WorkerBot* robot) {
    currentWorker = robot;
    // Without a robot only the select button is hidden, and the panel stays as it is. A robot that
    // already has a tool closes both.
    if (!robot || robot->HasTool()) {
        SetActive(selectButton, false);
        if (robot) SetActive(inventoryPanel, false);
    } else {
        UpdateInventoryUIForCurrentWorker();
        SendButtonsActivation(false);
    }
}

void ToolInventory::OnSelectButtonPressed() {
    if (!currentWorker) return;
    // The robot may have got its tool after the button was shown.
    if (currentWorker->HasTool()) return SetActive(selectButton, false);
    SetActive(inventoryPanel, true);
    UpdateInventoryUIForCurrentWorker();
    if (race::AudioManager::instance) race::AudioManager::instance->PlaySound("select");
}

void ToolInventory::OnToolButtonClicked(const std::string& toolName) {
    if (!currentWorker) return;
    const std::optional<ToolType> tool = ParseTool(toolName);
    if (!tool) return LogWarning("[ToolInventory] Invalid tool name string: {}", toolName);

    tempToolType = static_cast<int>(*tool);
    // Nothing is sent unless the tool was really assigned. A robot without an obstacle keeps its
    // tool on this device, as there is no obstacle index to send.
    if (!Assign(*tool) || !RemoveObsticlesAR::Instance || !currentWorker->mARObsticles) return;
    RemoveObsticlesAR::Instance->SyncWorkerToolNetwork(currentWorker->mARObsticles->Index, currentWorker->BotIndex,
                                                       tempToolType);
}

// Needs a current robot, which OnToolButtonClicked has checked. The count drops only after the
// robot has accepted the tool, so a refusal costs nothing.
bool ToolInventory::Assign(ToolType tool) {
    if (GetCount(tool) <= 0) {
        Log("[ToolInventory] No {} left in inventory.", EnumName(tool));
        return false;
    }
    if (!currentWorker->IsToolAllowedForThisBot(tool)) {
        Log("[ToolInventory] Tool {} is not allowed for this worker type.", EnumName(tool));
        return false;
    }
    if (!currentWorker->TryAssignTool(tool)) return false;
    AddToCount(tool, -1);
    // Refreshed after the count has dropped, so using up the last tool of a kind also disables its
    // button.
    UpdateInventoryUIForCurrentWorker();
    SetActive(inventoryPanel, false);
    SetActive(selectButton, false);
    return true;
}

void ToolInventory::UpdateInventoryUI() {
    for (const ToolType tool : kAllTools) ShowCount(this->*FieldsOf(tool)->countText, GetCount(tool));
}

void ToolInventory::UpdateInventoryUIForCurrentWorker() {
    UpdateInventoryUI();
    const std::vector<ToolType> usable = GetAssignableToolsForWorker(currentWorker.Get());
    for (const ToolType tool : kAllTools) {
        if (const auto& button = this->*FieldsOf(tool)->button)
            button->interactable = std::ranges::count(usable, tool) > 0;
    }
}

// Each tool has two labels, and UpdateInventoryUI fills just one of them.
void ToolInventory::ShowAllCounts() {
    UpdateInventoryUI();
    for (const ToolType tool : kAllTools) ShowCount(this->*FieldsOf(tool)->startCountText, GetCount(tool));
    ShowCount(WorkerBotsText, WorkerBotCount);
    ShowCount(StartWorkerBotsText, WorkerBotCount);
}

void ToolInventory::Awake() {
    // An inventory whose claim fails leaves its button and panel untouched.
    if (!Instance.Claim(*this)) return;
    SetActive(selectButton, false);
    SetActive(inventoryPanel, false);
}

}  // namespace tk::spectator
