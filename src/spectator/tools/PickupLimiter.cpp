/*
 * Takes robot eggs and tools as long as fewer than `maxPerType` of that kind are held. TryPickup
 * sorts by tag, and Take compares the held count with the limit, sets the outline and hides what
 * is taken. The counts themselves live in ToolInventory and rise only after Take has agreed. A
 * refusal shows a hint through Robert instead.
 */
#include "spectator/tools/PickupLimiter.h"

#include "race/helpers/AudioManager.h"
#include "spectator/tools/OutlineUtil.h"
#include "spectator/tools/Robert.h"
#include "spectator/tools/ToolInventory.h"

namespace tk::spectator {
namespace {

// A row's position is the limiter's own number for the tool, while `tool` is the inventory's. The
// two orders differ: the axe is first here but has the fourth row in ToolInventory's table.
struct Pickable {
    const char *tag, *name;
    ToolType tool;
};

/// In the order of the limiter's own numbers.
constexpr Pickable kPickables[] = {
    {"axe", "Axe", ToolType::Axe},
    {"hammer", "Hammer", ToolType::Hammer},
    {"pickaxe", "Pickaxe", ToolType::PickAxe},
    {"shovel", "Shovel", ToolType::Shovel},
    {"spanner", "Spanner", ToolType::Spanner},
    {"chisel", "Chisel", ToolType::Chisel},
};

// A number outside the table gives None, which has a count of zero and no fields.
ToolType InInventory(PickupLimiter::ToolType tool) {
    const auto index = static_cast<std::size_t>(tool);
    return index < std::size(kPickables) ? kPickables[index].tool : ToolType::None;
}

}  // namespace

std::optional<PickupLimiter::ToolType> PickupLimiter::ToolTagged(std::string_view tag) {
    const auto* found = std::ranges::find_if(kPickables, [&](const Pickable& pickable) { return tag == pickable.tag; });
    if (found == std::end(kPickables)) return std::nullopt;
    return static_cast<ToolType>(found - kPickables);
}

bool PickupLimiter::TryPickup(SceneObject* pickup) {
    if (!pickup) return false;
    // Both pickup paths below dereference the inventory without a check of their own.
    if (!ToolInventory::Instance) {
        LogWarning("[PickupLimiter] ToolInventory.Instance is null.");
        return false;
    }
    if (pickup->tag == "eggpickup") return TryPickupRobot(*pickup);
    const auto tool = ToolTagged(pickup->tag);
    return tool && TryPickupTool(*pickup, *tool);
}

int PickupLimiter::GetToolCount(ToolType tool) const {
    return ToolInventory::Instance ? ToolInventory::Instance->GetCount(InInventory(tool)) : 0;
}

// Doesn't look at the limit; TryPickupTool has done so through Take. It writes just the start
// label, and the other one follows in UpdateInventoryUIForCurrentWorker.
void PickupLimiter::IncrementToolAndUpdateUI(ToolType tool) {
    const auto* fields = ToolInventory::FieldsOf(InInventory(tool));
    ToolInventory* inventory = ToolInventory::Instance.Get();
    if (fields && inventory) ShowCount(inventory->*fields->startCountText, ++(inventory->*fields->count));
}

Transform* PickupLimiter::GetRenderRoot(const SceneObject& pickup) {
    return pickup.Child(0) ? &pickup.Child(0)->transform : nullptr;
}

bool PickupLimiter::TryPickupRobot(SceneObject& egg) {
    ToolInventory& inventory = *ToolInventory::Instance;
    // Take gets the count before this egg: with a limit of 3, counts 0 to 2 pass and 3 is refused.
    if (!Take(egg, inventory.WorkerBotCount)) {
        Log("[PickupLimiter] WorkerBot limit reached ({}).", maxPerType);
        Robert::HintOnce("maxworker", &Robert::MaxWorkerBots);
        return false;
    }
    ShowCount(inventory.StartWorkerBotsText, ++inventory.WorkerBotCount);
    ShowCount(inventory.WorkerBotsText, inventory.WorkerBotCount);
    return true;
}

bool PickupLimiter::TryPickupTool(SceneObject& pickup, ToolType tool) {
    if (!Take(pickup, GetToolCount(tool))) {
        Log("[PickupLimiter] {} limit reached ({}).", kPickables[static_cast<int>(tool)].name, maxPerType);
        Robert::HintOnce("maxtools", &Robert::MaxTools);
        return false;
    }
    IncrementToolAndUpdateUI(tool);
    ToolInventory::Instance->UpdateInventoryUIForCurrentWorker();
    if (race::AudioManager::instance) race::AudioManager::instance->PlaySound("pickup");
    return true;
}

bool PickupLimiter::Take(SceneObject& pickup, int held) const {
    const bool hasRoom = held < maxPerType;
    // The layer is set on every try, so a pickup once outlined as blocked gets the normal outline
    // when there is room again. One without a child is not outlined but can still be taken.
    if (const Transform* root = GetRenderRoot(pickup)) {
        OutlineUtil::SetLayerOnAllRenderers(&root->object(), hasRoom ? normalOutlineLayer : blockedOutlineLayer, true);
    }
    if (hasRoom) pickup.SetActive(false);
    return hasRoom;
}

}  // namespace tk::spectator
