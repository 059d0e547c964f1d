#pragma once

#include <vector>

#include "platform/ar/Trackables.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"

namespace tk::minigames {

/// Stands the hoop on the ground ahead of the player, facing away from them. Lengths are metres.
class PlaceHoopOnTap : public Component {
public:
    Ref<Camera> arCamera;
    Template hoopTemplate;
    LayerMask placementMask = 0;
    /// To the camera's right, up, and ahead on the level. The height counts only when no ground is found.
    Vec3 cameraOffset{0, 0, 2.5f};
    float raycastStartHeight = 3, raycastDownDistance = 10;
    float groundOffsetY = 0;

    /// Made by the first placement, and moved by later ones.
    Ref<SceneObject> spawnedHoop;

    void PlaceOrMoveHoop();
    void RecenterHoop() { PlaceOrMoveHoop(); }
    void SpawnAutomatically() { PlaceOrMoveHoop(); }

private:
    void Start() override { PlaceOrMoveHoop(); }
};

/// Hides the detected planes, and stops the search for more.
class HideARPlanes : public Component {
public:
    static inline Singleton<HideARPlanes> Instance;

    Ref<PlaneManager> planeManager;

    void HidePlanes();

private:
    void Awake() override { Instance.Claim(*this); }
};

/// Counts the baskets, and has the switcher take each scoring ball away.
class ScoreManager : public Component {
public:
    static inline Singleton<ScoreManager> Instance;

    int score = 0;
    Ref<Label> scoreText;
    Event<int> onScored;

    void AddPoint();
    void RefreshUI() { SetText(scoreText, fmt::format("Score: {}", score)); }

private:
    void Awake() override { Instance.Claim(*this); }
    void Start() override { RefreshUI(); }
};

/// Scores a collider tagged "Ball" that passes the trigger in the rim and then the one beneath it.
class HoopScoreTwoTriggers : public Component {
public:
    Ref<ScoreManager> scoreManager;  ///< Otherwise the scene's.

    void BallEnteredTop(Collider& ball);
    void BallEnteredBottom(Collider& ball);

private:
    void Awake() override;

    std::vector<Ref<Collider>> eligibleBalls;
};

}  // namespace tk::minigames
