#include "spectator/gifts/SpectatorToolPropsSync.h"

#include "platform/room/RoomClient.h"
#include "spectator/tools/ToolInventory.h"

namespace tk::spectator {

std::string_view CountKeyOf(ToolType tool) {
    using namespace race;
    constexpr std::array<std::string_view, kEnumSize<ToolType>> kKeys{
        "", PROP_HAMMER, PROP_SHOVEL, PROP_PICKAXE, PROP_AXE, PROP_SPANNER, PROP_CHISEL, PROP_CHAINSAW};
    return IsNamed(tool) ? kKeys[static_cast<int>(tool)] : "";
}

int PublishedCount(const RoomPlayer& player, std::string_view key) {
    return key.empty() ? 0 : race::WholeNumber(player.Property(key)).value_or(0);
}

void SpectatorToolPropsSync::Update() {
    const ToolInventory* inventory = ToolInventory::Instance.Get();
    const RoomPlayer& self = Room().LocalPlayer();
    if (!Room().InRoom() || !inventory || !race::IsSpectator(self) || Time() < nextSyncTime) return;
    nextSyncTime = Time() + syncInterval;

    Properties counts{{race::PROP_WORKERBOTS, inventory->WorkerBotCount}};
    for (const ToolType tool : kAllTools) counts.emplace(CountKeyOf(tool), inventory->GetCount(tool));

    // The room remembers what was last sent, also across a restart, after which the inventory is empty again.
    const auto isPublished = [&](const auto& count) {
        return Value(PublishedCount(self, count.first)) == count.second;
    };
    if (!std::ranges::all_of(counts, isPublished)) Room().SetLocalProperties(counts);
}

}  // namespace tk::spectator
