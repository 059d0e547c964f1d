#pragma once

#include "race/kart/KartController.h"

namespace tk::race {

/// On the kart: what has been bought for it, its repair, and its paint.
class KartManager : public Component {
public:
    bool IsKartFix = false;  ///< starts out repaired
    Ref<KartController> kartController;
    Ref<Animator> animator;  ///< rattles the kart while "isBroken" is set
    Ref<ParticleSystem> smoke;
    std::vector<Ref<SceneObject>> wheels;
    Ref<Renderer> kartMesh;

    int pieceCollected = 0;
    std::vector<std::string> pieces;  ///< in the order bought
    Event<const std::string&> onPieceCollected;

    void addPieceCollected(const std::string& type);
    void fixBrokenKart();
    /// A white kart takes the gate's colour; a painted one turns white again.
    void changeColor(const SceneObject& gate);

private:
    void Start() override;
};

}  // namespace tk::race
