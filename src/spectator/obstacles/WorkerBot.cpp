/*
 * Keeps a robot's work period and the tool in its hand. Starting or extending work fixes an end
 * time on the room clock. TickWork compares that with the clock every frame, drains the fill image
 * and finally switches the object off, and OnDisable then has the obstacle recount its workers.
 * Tools come in through TryAssignTool, which checks them, or straight through
 * ApplyToolFromNetwork, which swaps both the model and the clip.
 */
#include "spectator/obstacles/WorkerBot.h"

#include "platform/room/RoomClient.h"
#include "spectator/obstacles/ARObsticles.h"

namespace tk::spectator {

using enum ToolType;

float ByTier(ToolType tool, float bronze, float silver, float gold) {
    if (tool == Chisel) return bronze;
    if (tool == Hammer || tool == PickAxe || tool == Axe) return silver;
    if (tool == Shovel || tool == Spanner || tool == ChainSaw) return gold;
    return 0;
}

// The end time is -1 until the first period begins, so a robot that was never sent has not
// finished.
bool WorkerBot::HasFinishedWork() const { return endTimeNetwork >= 0 && Room().Time() >= endTimeNetwork; }

void WorkerBot::StartWorkNetwork(double start, float totalSeconds) {
    object().SetActive(true);
    BeginPeriod(start, totalSeconds);
}

void WorkerBot::ExtendWorkNetwork(double now, float extraSeconds) {
    const float extra = std::max(extraSeconds, 0.0f);
    if (!workRunning || endTimeNetwork <= 0) return BeginPeriod(now, extra);
    endTimeNetwork += extra;
    // The total grows with the end time, so the fill stays a true share. A 10 s period with 4 s
    // left, extended by 6, goes from 4/10 to 10/16.
    totalDurationSeconds += extra;
}

void WorkerBot::BeginPeriod(double start, float seconds) {
    // The lower bound keeps TickWork from dividing by zero.
    totalDurationSeconds = std::max(seconds, 0.01f);
    startTimeNetwork = start;
    endTimeNetwork = startTimeNetwork + totalDurationSeconds;
    workRunning = true;
    if (timerFillImage) timerFillImage->SetFillAmount(1);
}

float WorkerBot::GetRemainingSeconds() const {
    return workRunning ? static_cast<float>(std::max(endTimeNetwork - Room().Time(), 0.0)) : 0;
}

void WorkerBot::TickWork() {
    if (!workRunning) return;
    if (timerFillImage) timerFillImage->SetFillAmount(GetRemainingSeconds() / totalDurationSeconds);
    if (Room().Time() < endTimeNetwork) return;
    // endTimeNetwork stays as it is, which is how HasFinishedWork can still answer true
    // afterwards.
    workRunning = false;
    object().SetActive(false);
}

bool WorkerBot::TryAssignTool(ToolType tool) {
    if (HasTool() || !IsToolAllowedForThisBot(tool)) return false;
    ApplyToolFromNetwork(tool);
    return true;
}

void WorkerBot::ApplyToolFromNetwork(ToolType tool) {
    currentTool = tool;
    ApplyToolVisuals(tool);
    tool == None ? PlayEmptyHandsAnimation() : PlayToolAnimation(tool);
}

bool WorkerBot::IsToolAllowedForThisBot(ToolType tool) const {
    return std::ranges::count(GetAllowedToolsForThisBot(), tool) > 0;
}

std::vector<ToolType> WorkerBot::GetAllowedToolsForThisBot() const {
    switch (workerType) {
        case WorkerBotType::Rocks: return {Hammer, Shovel, PickAxe, Chisel};
        case WorkerBotType::Trees: return {Axe, ChainSaw, Chisel};
        case WorkerBotType::TrainBarrier: return {Spanner, Chisel};
        default: return {};
    }
}

float WorkerBot::GetToolBonusSeconds(ToolType tool) const {
    return ByTier(tool, bronzeBonusSeconds, silverBonusSeconds, goldBonusSeconds);
}

Ref<SceneObject>* WorkerBot::HandObject(ToolType tool) {
    // The order follows the numbers of ToolType, with null for None, so a tool added to the enum
    // needs its entry here at the same position.
    Ref<SceneObject>* const byTool[] = {nullptr,    &hammerObject,  &shovelObject, &pickAxeObject,
                                        &axeObject, &spannerObject, &chiselObject, &chainSawObject};
    return IsNamed(tool) ? byTool[static_cast<int>(tool)] : nullptr;
}

void WorkerBot::ApplyToolVisuals(ToolType tool) {
    // Every model is set, so at most one shows; None matches none of them and hides all.
    for (const ToolType each : kAllTools) SetActive(*HandObject(each), each == tool);
}

void WorkerBot::PlayToolAnimation(ToolType tool) {
    const std::string state = GetAnimationNameForTool(tool).value_or("");
    // A tool without an entry, or with an empty clip name, falls back to the empty-handed clip.
    if (state.empty()) return PlayEmptyHandsAnimation();
    if (animator) animator->Play(state);
}

void WorkerBot::PlayEmptyHandsAnimation() {
    if (animator && !emptyHandsAnimationName.empty()) animator->Play(emptyHandsAnimationName);
}

std::optional<std::string> WorkerBot::GetAnimationNameForTool(ToolType tool) const {
    const auto entry = std::ranges::find(toolAnimations, tool, &ToolAnimationData::toolType);
    return entry == toolAnimations.end() ? std::nullopt : std::optional(entry->animationName);
}

void WorkerBot::OnEnable() {
    ResetAllToolObjects();
    PlayEmptyHandsAnimation();
    if (timerFillImage) timerFillImage->SetFillAmount(1);
    Active = true;
    if (mARObsticles) mARObsticles->RecountWorkers();
}

void WorkerBot::OnDisable() {
    Active = false;
    if (mARObsticles) mARObsticles->RecountWorkers();
}

}  // namespace tk::spectator
