#pragma once

#include <string_view>

#include "platform/room/RoomMessage.h"

/// The remote calls of a race. Send one with `view->Call(message)`; handle one with `view->On<Message>(...)`.
/// A `slot` is a robot's place in its obstacle's list, from 0; a `tool` is a `WorkerBot::ToolType` number; times are on
/// the room clock.
namespace tk::race {

/// A spectator's cheer level, 0 to 1.
struct CheerBarUpdate {
    std::string racerName;
    float fill = 0;

    static constexpr std::string_view kMethod = "UpdatePlayerCheerBar";
    static constexpr CallTarget kTarget = CallTarget::All;
    auto Fields() { return std::tie(racerName, fill); }
};

/// How far an obstacle is cleared, 0 to 1.
struct ObstacleFill {
    int obstacle = 0;
    float fill = 0;

    static constexpr std::string_view kMethod = "RPC_SyncObstacleFill";
    static constexpr CallTarget kTarget = CallTarget::Others;
    auto Fields() { return std::tie(obstacle, fill); }
};

/// A worker robot starts on an obstacle.
struct WorkerDeployed {
    int obstacle = 0;
    int slot = 0;
    double startTime = 0;
    float workSeconds = 0;

    static constexpr std::string_view kMethod = "RPC_DeployWorkerBotTimed";
    static constexpr CallTarget kTarget = CallTarget::OthersBuffered;
    auto Fields() { return std::tie(obstacle, slot, startTime, workSeconds); }
};

/// A worker robot takes a tool.
struct WorkerToolSet {
    int obstacle = 0;
    int slot = 0;
    int tool = 0;

    static constexpr std::string_view kMethod = "RPC_SetWorkerTool";
    static constexpr CallTarget kTarget = CallTarget::OthersBuffered;
    auto Fields() { return std::tie(obstacle, slot, tool); }
};

/// A worker robot takes a tool and works for longer.
struct WorkerToolExtended {
    int obstacle = 0;
    int slot = 0;
    int tool = 0;
    double now = 0;
    float extraSeconds = 0;

    static constexpr std::string_view kMethod = "RPC_SetToolAndExtend";
    static constexpr CallTarget kTarget = CallTarget::OthersBuffered;
    auto Fields() { return std::tie(obstacle, slot, tool, now, extraSeconds); }
};

/// A worker robot starts on one block of a wall.
struct SubBotActivated {
    int mainObstacle = 0;
    int subObstacle = 0;
    int slot = 0;
    bool active = true;

    static constexpr std::string_view kMethod = "RPC_SetSubBotActive";
    static constexpr CallTarget kTarget = CallTarget::AllBuffered;
    auto Fields() { return std::tie(mainObstacle, subObstacle, slot, active); }
};

/// One block of a wall is gone.
struct SubCleared {
    int mainObstacle = 0;
    int subObstacle = 0;

    static constexpr std::string_view kMethod = "RPC_SubCleared";
    static constexpr CallTarget kTarget = CallTarget::AllBuffered;
    auto Fields() { return std::tie(mainObstacle, subObstacle); }
};

/// A robot egg has been taken.
struct WorkerPickupDisabled {
    double takenAt = 0;

    static constexpr std::string_view kMethod = "RPC_WorkerDisabled";
    static constexpr CallTarget kTarget = CallTarget::AllBufferedViaServer;
    auto Fields() { return std::tie(takenAt); }
};

/// A robot egg is back.
struct WorkerPickupEnabled {
    static constexpr std::string_view kMethod = "RPC_WorkerEnabled";
    static constexpr CallTarget kTarget = CallTarget::AllBufferedViaServer;
    auto Fields() { return std::tie(); }
};

/// A tool has been taken.
struct ToolPickupDisabled {
    double takenAt = 0;

    static constexpr std::string_view kMethod = "RPC_ToolDisabled";
    static constexpr CallTarget kTarget = CallTarget::AllBufferedViaServer;
    auto Fields() { return std::tie(takenAt); }
};

/// A tool is back.
struct ToolPickupEnabled {
    static constexpr std::string_view kMethod = "RPC_ToolEnabled";
    static constexpr CallTarget kTarget = CallTarget::AllBufferedViaServer;
    auto Fields() { return std::tie(); }
};

}  // namespace tk::race
