#include "minigames/throwing/RecycleGameManager.h"

#include "minigames/throwing/RandomObjectSwitcher.h"

namespace tk::minigames {
namespace {

/// What is said when a bin of the type is full.
const char* FullMessage(BinType type) {
    switch (type) {
        case BinType::Blue: return "Blue bin has reached its max limit.";
        case BinType::Green: return "Green bin has reached its max limit.";
        case BinType::Black: return "Black bin has reached its max limit.";
        case BinType::Brown: return "Brown bin has reached its max limit.";
    }
    return "";
}

}  // namespace

void RecycleGameManager::Start() {
    UpdateScoreUI();
    ResetRepairUI();
    StartBreakTimer();
}

bool RecycleGameManager::AddToBin(BinType type) {
    if (IsBinBroken(type)) {
        Log("{} bin is broken.", EnumName(type));
        onRefused.Fire();
        return false;
    }
    if (CountOf(type) >= maxLimitPerBin) {
        Log("{}", FullMessage(type));
        onBinFull.Fire(type);
        return false;
    }
    const int count = ++CountOf(type);
    AddScore(1);
    UpdateOnlyThisBinDisplay(type);
    AddRepairProgress(repairPerCorrectThrow);
    onAccepted.Fire(count);
    return true;
}

void RecycleGameManager::WrongBin() {
    Log("Wrong bin → Score NOT counted.");
    onRefused.Fire();
}

void RecycleGameManager::AddScore(int amount) {
    score += amount;
    UpdateScoreUI();
    Log("Score Counted. Current Score = {}", score);
}

int& RecycleGameManager::CountOf(BinType type) {
    return *std::array{&blueCount, &greenCount, &blackCount, &brownCount}.at(static_cast<std::size_t>(type));
}

void RecycleGameManager::CacheBins() {
    const auto bins = scene().FindAll<BinTarget>(Inactive::Include);
    allBins.assign(bins.begin(), bins.end());
}

BinTarget* RecycleGameManager::GetBinByType(BinType type) {
    CacheBins();
    const auto found = std::ranges::find_if(allBins, [&](const auto& bin) { return bin->binType == type; });
    return found == allBins.end() ? nullptr : found->Get();
}

bool RecycleGameManager::IsBinBroken(BinType type) {
    const BinTarget* bin = GetBinByType(type);
    return bin && bin->isBroken;
}

void RecycleGameManager::StartBreakTimer() {
    breakRoutine.Stop();
    breakRoutine = StartRoutine(BreakLater());
}

Routine RecycleGameManager::BreakLater() {
    for (CacheBins(); allBins.empty(); CacheBins()) co_await NextFrame();
    co_await Seconds(timeBeforeBreak);
    if (!currentBrokenBin) BreakRandomBin();
}

void RecycleGameManager::BreakRandomBin() {
    if (currentBrokenBin) return Log("A bin is already broken. Cannot break another.");
    CacheBins();
    auto working = allBins;
    std::erase_if(working, [](const auto& bin) { return bin->isBroken; });
    if (working.empty()) return LogWarning("No valid bins available to break.");
    BinTarget& bin = *working[Rng().Index(working.size())];
    SetBroken(bin, true);
    Log("Broken Bin: {}", EnumName(bin.binType));
    onBinBroken.Fire();
}

void RecycleGameManager::AddRepairProgress(float amount) {
    if (!currentBrokenBin || !repairSlider || !repairButton) return;
    repairSlider->SetValue(Clamp(repairSlider->Value() + amount, 0, repairNeeded));
    if (repairSlider->Value() < repairNeeded) return;
    repairSlider->object().SetActive(false);
    ShowRepairButton(true);
}

void RecycleGameManager::RepairCurrentBrokenBin() {
    if (!currentBrokenBin || (repairSlider && repairSlider->Value() < repairNeeded)) return;
    SetBroken(*currentBrokenBin, false);
    StartBreakTimer();
    onBinRepaired.Fire();
}

void RecycleGameManager::SetBroken(BinTarget& bin, bool broken) {
    currentBrokenBin = broken ? &bin : nullptr;
    bin.SetBroken(broken);
    ResetRepairUI();
    if (RandomObjectSwitcher::Instance) RandomObjectSwitcher::Instance->RefreshAfterBinStateChanged();
}

void RecycleGameManager::UpdateScoreUI() { SetText(scoreText, fmt::format("Score: {}", score)); }

void RecycleGameManager::UpdateOnlyThisBinDisplay(BinType type) {
    const auto displays = scene().FindAll<BinCounterDisplay>(Inactive::Include);
    const auto found = std::ranges::find(displays, type, &BinCounterDisplay::binType);
    if (found != displays.end()) (*found)->UpdateDisplay();
}

void RecycleGameManager::ResetRepairUI() {
    ShowRepairButton(false);
    if (!repairSlider) return;
    repairSlider->minValue = 0;
    repairSlider->maxValue = repairNeeded;
    repairSlider->SetValue(0);
    repairSlider->object().SetActive(true);
}

void RecycleGameManager::ShowRepairButton(bool shown) {
    if (!repairButton) return;
    repairButton->interactable = shown;
    repairButton->object().SetActive(shown);
}

}  // namespace tk::minigames
