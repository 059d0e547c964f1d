#pragma once

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace tk::minigames {

/// A plain dart, which sticks in the first board that it hits.
class DartStickToBoard : public Component {
public:
    std::string boardTag = "Board";
    SceneEvent onStuck;

private:
    void Awake() override;
    void OnCollisionEnter(const Collision& contact) override;

    Ref<RigidBody> rb;
    bool stuck = false;
};

/// How large this dart's splat will be.
class DartSplashSize : public Component {
public:
    float splashSizeMultiplier = 1;
};

/// Dips its dart in a random paint when it wakes.
class DartPaintColor : public Component {
public:
    enum class PaintType : std::uint8_t { Red, Blue, Yellow, Green, Orange, Purple, Brown };
    struct PaintOption {
        PaintType paintType = PaintType::Red;
        Color color;
    };

    std::vector<Ref<Renderer>> dartRenderers;
    std::vector<PaintOption> possiblePaints{
        {PaintType::Red, {1, 0, 0}}, {PaintType::Blue, {0, 0, 1}}, {PaintType::Yellow, {1, 0.92156863f, 0.015686275f}}};

    Color CurrentColor = kWhite;
    PaintType CurrentPaintType = PaintType::Red;

    void PickRandomColor();
    void ApplyColorToDart();

private:
    void Awake() override;
};

using PaintType = DartPaintColor::PaintType;

/// A paint dart's one hit: a splat on the board, and a short splash in the air.
class DartPaintSplash : public Component {
public:
    Template splashTemplate;
    float surfaceOffset = 0.002f;  ///< metres
    float splashLifetime = 0.3f;   ///< seconds
    float minScale = 0.1f, maxScale = 0.35f;
    std::string validTag = "Board";
    bool useTagFilter = true;
    LayerMask validLayers = kAllLayers;
    bool useLayerFilter = false;
    bool destroyDartOnHit = true, destroySplashOnHit = true, stickDartIfNotDestroyed = false;

    bool IsValidHit(const SceneObject& target) const;
    void PaintOnBoard(const Collision& contact, const Collider& collider, PaintType type);
    void SpawnSplash(const Collision& contact, SceneObject& surface, Color color);
    void StickDart(const Collision& contact, SceneObject& surface);

private:
    void Awake() override;
    void OnCollisionEnter(const Collision& contact) override;

    Ref<RigidBody> rb;
    Ref<DartPaintColor> dartPaintColor;
    bool hasHit = false;
};

/// Gives a splash the colour of its paint.
class SplashColorReceiver : public Component {
public:
    Ref<Renderer> splashRenderer;
    Ref<ParticleSystem> splashParticles;
    float alpha = 1;

    /// Uses this splash's own alpha; the other two take the colour as it is.
    void ApplyColor(Color color);
    void ApplyColorToQuad(Color color);
    void ApplyColorToParticles(Color color);
};

}  // namespace tk::minigames
