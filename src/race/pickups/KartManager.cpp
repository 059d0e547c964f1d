/*
 * Records the parts bought for the kart, repairs it and toggles its paint at gates. The repair has
 * two ways in: Start, when IsKartFix is set, and a "wheels" purchase through addPieceCollected.
 * Painting is separate and keeps its state only in the material colours.
 */
#include "race/pickups/KartManager.h"

namespace tk::race {
namespace {

// Squared distance from white, alpha included: white at alpha 0.5 gives 0.25 and fails.
bool IsWhite(Color color) {
    const float r = color.r - 1, g = color.g - 1, b = color.b - 1, a = color.a - 1;
    return r * r + g * g + b * b + a * a < 9.9999994e-11f;
}

}  // namespace

void KartManager::Start() {
    if (IsKartFix) fixBrokenKart();
}

void KartManager::addPieceCollected(const std::string& type) {
    ++pieceCollected;
    pieces.push_back(type);
    // The repair runs before the event, so listeners find the kart already mended.
    if (type == "wheels") {
        fixBrokenKart();
        Log("car have 4 new tyres");
    }
    onPieceCollected.Fire(type);
}

void KartManager::fixBrokenKart() {
    if (kartController) kartController->acceleration = 50;
    if (animator) {
        animator->SetBool("isBroken", false);
        animator->SetEnabled(false);
    }
    Log("purchase car fix");
    Stop(smoke);
    if (smoke) smoke->object().SetActive(false);
    for (const auto& wheel : wheels) {
        if (auto* renderer = wheel ? wheel->Get<Renderer>() : nullptr)
            renderer->OwnMaterial().color = {0.5f, 0.5f, 0.5f, 1};
    }
}

void KartManager::changeColor(const SceneObject& gate) {
    if (!kartMesh) return Log("no kart renderer");
    auto* curtain = gate.Get<Renderer>();
    if (!curtain) return LogWarning("[KartManager] The gate {} has no colour.", gate.name);

    Color& paint = kartMesh->OwnMaterial().color;
    Color& gateColor = curtain->OwnMaterial().color;
    const bool takesPaint = IsWhite(paint);
    // Copied before the gate's alpha changes below, so the kart gets the earlier alpha.
    paint = takesPaint ? gateColor : kWhite;
    gateColor.a = takesPaint ? 0.2f : 0.5f;
}

}  // namespace tk::race
