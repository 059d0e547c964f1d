#pragma once

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace tk::spectator {

/// What choosing by gaze and choosing by touch have in common: the ray's source, and the egglet and truck hunts.
class ObstacleSelector : public Component {
public:
    Ref<Camera> arCamera;  ///< the main camera unless set
    LayerMask interactableLayer = kAllLayers;
    int TempUniqueIndex = 0;  ///< the obstacle of the egglet hunt

    /// Makes an obstacle whose egglet has been collected the current one.
    void RemoveUniqueObs(int obstacle);
    void FindEggletButton();

protected:
    std::optional<RayHit> CastThrough(Vec2 screenPoint, float distance);
    /// Shows the hunt's pop-up that belongs to the object's tag. An obstacle that still needs its egglet is
    /// remembered as `uniqueIndex`.
    void AdvanceHunts(const SceneObject& chosen, int uniqueIndex);
    void CollectEggletFor(int obstacle);
    /// Makes an obstacle the current one, to be finished by that gesture.
    static void Arrive(int obstacle, std::optional<int> gesture);
};

/// Chooses the gesture obstacle that is touched, and forgets it when it leaves the trigger on this object.
class ARLookAtObsticle : public ObstacleSelector {
public:
    void CollectEgglet() { CollectEggletFor(TempUniqueIndex); }

    void OnTriggerExit(Collider& other) override;

private:
    void Update() override;
};

}  // namespace tk::spectator
