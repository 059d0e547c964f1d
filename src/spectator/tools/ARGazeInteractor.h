#pragma once

#include "spectator/obstacles/Walls.h"
#include "spectator/tools/ObstacleSelector.h"

namespace tk::spectator {

/// A spectator plays by pointing the phone. This acts, by its tag, on whatever comes under the middle of the screen:
/// it takes pickups, chooses obstacles and robots, outlines them and shows hints.
class ARGazeInteractor : public ObstacleSelector {
public:
    static constexpr int kEggletObstacle = 6;

    float maxDistance = 100;
    /// The hint robot's model, which is put `yOffset` above the first ground looked at during the guide.
    Ref<SceneObject> RobertToSpawn;
    float yOffset = 5;
    Ref<SceneObject> RobertCollectWorkerBots;

    Ref<Transform> currentTarget;
    Ref<ARObsticles> TempARObsticle;  ///< where the deploy button sends a robot
    Ref<ARMainObstacleBlocks> TempARObsticleWall;

    /// Spends a robot and sets it to work in the chosen obstacle's first free slot, on every device.
    void DeployNewRockWorkerBot();
    /// For the guide: a robot on this device alone, free and without a timer.
    void DeployNewRockWorkerBotTut();
    void SpawnRobetAtHitPoint(SceneObject* robot) const;
    void CollectEgglet() { CollectEggletFor(kEggletObstacle); }

    static void SetLayerOnAllMeshRenderers(SceneObject* root, std::string_view layer);
    /// Characters are jointed meshes like any other, so this is the same.
    static void SetLayerOnAllSkinnedMeshRenderers(SceneObject* root, std::string_view layer) {
        SetLayerOnAllMeshRenderers(root, layer);
    }

private:
    void Update() override;
    void EndGaze();
    void StartGaze(const RayHit& hit);
    void Outline(const SceneObject& target);
    void SelectRock(const SceneObject& rock);
    void LookAtGround(const SceneObject& ground);
    WorkerBot* FirstIdleRobot() const;

    Ref<Transform> currentNewTargetOutline;
    Ref<SceneObject> currentTargetChild0;
    bool firstStep = false;  ///< the hint robot has been placed
    RayHit RobertHitPos;
    int tempCount = 0;
    Ref<WorkerBot> firstInactiveBot;
};

}  // namespace tk::spectator
