/*
 * Sorts thrown pieces into bins. When a piece touches a bin's trigger, it compares the bin's type
 * with its own and reports a mismatch to the game manager, or asks the manager to take it. Only an
 * accepted piece is marked as scored, swapped for another and hidden. The bins and counters here
 * just show state.
 */
#include "minigames/throwing/Bins.h"

#include "minigames/throwing/RandomObjectSwitcher.h"
#include "minigames/throwing/RecycleGameManager.h"

namespace tk::minigames {

void BinTarget::Awake() {
    Log("AWAKE -> {} | binType={} | brokenVisual={}", GetFullPath(), EnumName(binType), BrokenVisualName());
    SetActive(brokenVisual, false);
}

void BinTarget::SetBroken(bool value) {
    isBroken = value;
    Log("SET BROKEN -> {} | binType={} | value={} | brokenVisual={}", GetFullPath(), EnumName(binType), BoolText(value),
        BrokenVisualName());
    SetActive(brokenVisual, value);
    if (!brokenVisual) LogWarning("NO brokenVisual assigned on -> {} | binType={}", GetFullPath(), EnumName(binType));
}

// Climbs from this object to the root, putting each parent's name in front: "Blue" becomes
// "Bins/Blue", then "Yard/Bins/Blue".
std::string BinTarget::GetFullPath() const {
    std::string path = object().name;
    for (const SceneObject* above = object().Parent(); above; above = above->Parent())
        path.insert(0, above->name + "/");
    return path;
}

void TrashItem::OnTriggerEnter(Collider& other) {
    const auto* bin = other.object().Get<BinTarget>();
    auto* manager = RecycleGameManager::Instance.Get();
    // A piece can touch several triggers before it is hidden; once scored, it ignores the rest
    // until it is enabled again.
    if (hasScored || !bin) return;
    if (bin->binType != correctBinType) {
        Log("Wrong bin! '{}' belongs to {}, but went to {}", object().name, EnumName(correctBinType),
            EnumName(bin->binType));
        if (manager) manager->WrongBin();
        return;
    }
    if (!manager) return;
    // A refusal leaves `hasScored` false, so the same piece can still score later.
    if (!manager->AddToBin(correctBinType)) return Log("Bin is full or broken → cannot accept trash.");
    hasScored = true;
    Log("Correct bin! '{}' → {}", object().name, EnumName(correctBinType));
    if (RandomObjectSwitcher::Instance) RandomObjectSwitcher::Instance->ActivateRandomObject();
    object().SetActive(false);
}

void BinCounterDisplay::UpdateDisplay() {
    if (!RecycleGameManager::Instance) return;
    SetText(countText, fmt::format("{} / 10", RecycleGameManager::Instance->CountOf(binType)));
    PlayParticle();
}

void BinCounterDisplay::PlayParticle() {
    if (!ParticleFX) return;
    // Drops the pending switch-off, which would otherwise cut a restarted effect short. Calls at 0
    // and 0.6 seconds keep it on until 1.6.
    CancelCall("TurnOffParticleFX");
    ParticleFX->SetActive(true);
    CallAfter("TurnOffParticleFX", 1, &BinCounterDisplay::TurnOffParticleFX);
}

}  // namespace tk::minigames
