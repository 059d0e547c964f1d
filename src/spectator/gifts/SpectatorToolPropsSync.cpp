/*
 * Publishes the local spectator's tool and robot counts as player properties, and reads such
 * counts back for a given player. Update compares what is held with what was last sent and writes
 * to the room on a change, at most once per interval.
 */
#include "spectator/gifts/SpectatorToolPropsSync.h"

#include "platform/room/RoomClient.h"
#include "spectator/tools/ToolInventory.h"

namespace tk::spectator {

std::string_view CountKeyOf(ToolType tool) {
    using namespace race;
    // Indexed by the tool's number, so the order here must follow ToolType.
    constexpr std::array<std::string_view, kEnumSize<ToolType>> kKeys{
        "", PROP_HAMMER, PROP_SHOVEL, PROP_PICKAXE, PROP_AXE, PROP_SPANNER, PROP_CHISEL, PROP_CHAINSAW};
    return IsNamed(tool) ? kKeys[static_cast<int>(tool)] : "";
}

int PublishedCount(const RoomPlayer& player, std::string_view key) {
    return key.empty() ? 0 : race::WholeNumber(player.Property(key)).value_or(0);
}

std::vector<SpectatorToolPropsSync::Count> SpectatorToolPropsSync::Counts() {
    const ToolInventory* inventory = ToolInventory::Instance.Get();
    // last refers to the member itself, so storing into a Count, even a const one, updates the
    // field.
    const auto of = [inventory](ToolType tool, int& last) {
        return Count{CountKeyOf(tool), inventory ? inventory->GetCount(tool) : 0, last};
    };
    using enum ToolType;
    return {
        of(Axe, lastAxe),           of(Hammer, lastHammer),
        of(PickAxe, lastPickAxe),   of(Shovel, lastShovel),
        of(Spanner, lastSpanner),   of(Chisel, lastChisel),
        of(ChainSaw, lastChainSaw), {race::PROP_WORKERBOTS, inventory ? inventory->WorkerBotCount : 0, lastWorkerBots}};
}

// After a restart the inventory is new, but the room still holds what the old one published.
void SpectatorToolPropsSync::Start() {
    for (const Count& count : Counts()) count.last = PublishedCount(Room().LocalPlayer(), count.key);
}

void SpectatorToolPropsSync::Update() {
    if (!Room().InRoom() || !ToolInventory::Instance || !race::IsSpectator(Room().LocalPlayer())) return;
    if (Time() < nextSyncTime) return;
    nextSyncTime = Time() + syncInterval;

    Properties update;
    bool changed = false;
    for (const Count& count : Counts()) {
        // Each count's last value is renewed even once a change is found, since |= does not skip
        // its right side. If one count changes, all eight are sent.
        changed |= std::exchange(count.last, count.held) != count.held;
        update.emplace(count.key, count.held);
    }
    if (changed) Room().SetLocalProperties(update);
}

}  // namespace tk::spectator
