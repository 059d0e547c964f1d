#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/device/NamedEnum.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace tk::spectator {

class ARObsticles;

/// These numbers travel through the room.
TK_NAMED_ENUM(ToolType, None, Hammer, Shovel, PickAxe, Axe, Spanner, Chisel, ChainSaw)
TK_NAMED_ENUM(WorkerBotType, Rocks, Trees, ZebraCrossing, TrainBarrier)

inline constexpr ToolType kAllTools[] = {ToolType::Hammer,  ToolType::Shovel, ToolType::PickAxe, ToolType::Axe,
                                         ToolType::Spanner, ToolType::Chisel, ToolType::ChainSaw};

/// Reads a tool's name, or any number.
inline std::optional<ToolType> ParseTool(std::string_view text) {
    const auto number = ParseNumber<int>(text);
    return number ? static_cast<ToolType>(*number) : ParseEnum<ToolType>(text);
}

/// The one of the three values that belongs to the tool's tier; 0 for anything that is no tool.
float ByTier(ToolType tool, float bronze, float silver, float gold);

struct ToolAnimationData {
    ToolType toolType = ToolType::None;
    std::string animationName;
};

/// A robot in one of an obstacle's slots. It counts as working while its object is active, holds at most one tool,
/// and switches itself off when its work period ends. Times are on the room clock.
class WorkerBot : public Component {
public:
    using ToolType = spectator::ToolType;
    using WorkerBotType = spectator::WorkerBotType;

    WorkerBotType workerType = WorkerBotType::Rocks;
    Ref<Animator> animator;
    Ref<ARObsticles> mARObsticles;
    int BotIndex = 0;
    bool Active = false;
    float baseWorkSeconds = 10;
    float bronzeBonusSeconds = 2, silverBonusSeconds = 4, goldBonusSeconds = 6;
    std::string emptyHandsAnimationName = "rested";
    std::vector<ToolAnimationData> toolAnimations;
    Ref<SceneObject> hammerObject, shovelObject, pickAxeObject, axeObject, spannerObject, chiselObject, chainSawObject;
    /// Shows the share of the work period that is left.
    Ref<Image> timerFillImage;
    int obstacleIndex = -1, workerIndex = -1;
    /// Outlasts the work period: a robot that is sent again still has it.
    ToolType currentTool = ToolType::None;

    bool HasTool() const { return currentTool != ToolType::None; }
    ToolType CurrentTool() const { return currentTool; }
    bool IsWorking() const { return workRunning; }
    /// True once a work period has run out, until the next begins.
    bool HasFinishedWork() const;

    /// Also switches the robot on.
    void StartWorkNetwork(double start, float totalSeconds);
    /// Lengthens the running period, or starts one of that length.
    void ExtendWorkNetwork(double now, float extraSeconds);
    float GetRemainingSeconds() const;
    /// Shows the time left, and ends the period when there is none. Runs every frame.
    void TickWork();

    /// False when the robot holds a tool already or cannot use this one.
    bool TryAssignTool(ToolType tool);
    /// Without those checks, which the sender has made.
    void ApplyToolFromNetwork(ToolType tool);
    void ClearTool() { ApplyToolFromNetwork(ToolType::None); }
    bool IsToolAllowedForThisBot(ToolType tool) const;
    std::vector<ToolType> GetAllowedToolsForThisBot() const;
    float GetToolBonusSeconds(ToolType tool) const;

    /// The field that holds a tool's model; null for anything that is no tool.
    Ref<SceneObject>* HandObject(ToolType tool);
    void ApplyToolVisuals(ToolType tool);
    void ResetAllToolObjects() { ApplyToolVisuals(ToolType::None); }
    void PlayToolAnimation(ToolType tool);
    void PlayEmptyHandsAnimation();
    std::optional<std::string> GetAnimationNameForTool(ToolType tool) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { TickWork(); }
    void BeginPeriod(double start, float seconds);

    double startTimeNetwork = -1, endTimeNetwork = -1;
    float totalDurationSeconds = 0;
    bool workRunning = false;
};

/// Called from the clip of a robot that carries rocks away.
class RockWorkerBotAnimationEvent : public Component {
public:
    Ref<SceneObject> RockPick;
    Ref<ParticleSystem> RockDropFX;

    void PickUpRock() { SetActive(RockPick, true); }
    void DropUpRock() {
        SetActive(RockPick, false);
        Play(RockDropFX);
    }
};

}  // namespace tk::spectator
