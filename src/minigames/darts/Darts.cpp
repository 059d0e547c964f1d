/*
 * Handles what a dart does at its first accepted hit: stick, or leave paint and a splash. The
 * paint picked when the dart wakes tints the dart, then decides the splat on the board and the
 * colour of the splash. Each hit handler sets a flag before it acts, so later contacts are
 * ignored. Both ways of sticking end in Lodge, which stops the body, places the dart and ties it
 * to the surface.
 */
#include "minigames/darts/Darts.h"

#include "minigames/darts/PaintableBoard.h"
#include "platform/physics/Physics.h"

namespace tk::minigames {
namespace {

void Tint(Renderer& renderer, Color color, std::initializer_list<std::string_view> properties) {
    Material& material = renderer.OwnMaterial();
    for (const std::string_view property : properties) {
        // Shaders name their colour differently, so several names are offered and the unknown ones
        // skipped.
        if (material.HasProperty(property)) material.SetColor(property, color);
    }
}

void Lodge(SceneObject& dart, const Ref<RigidBody>& body, const Pose& pose, SceneObject& surface) {
    if (body) {
        // Stops physics from moving the dart after it is placed. The thrower's timer also reads
        // this flag to tell a lodged dart from a missed one.
        body->isKinematic = true;
        body->velocity = body->angularVelocity = {};
    }
    dart.transform.SetPose(pose);
    dart.SetParent(&surface);
}

}  // namespace

void DartStickToBoard::Awake() { rb = object().Get<RigidBody>(); }

void DartStickToBoard::OnCollisionEnter(const Collision& contact) {
    if (stuck || !contact.other.HasTag(boardTag)) return;
    stuck = true;
    if (!rb) Awake();  // The thrower gives a dart that has no body one.
    // The normal points out of the board, so the dart is set 0.01 beneath the surface and turned
    // to face straight into it, whatever its angle of flight.
    Lodge(object(), rb, {contact.point - contact.normal * 0.01f, Quat::LookRotation(-contact.normal)},
          contact.other.object());
    onStuck.Fire();
}

void DartPaintColor::Awake() {
    PickRandomColor();
    ApplyColorToDart();
}

void DartPaintColor::PickRandomColor() {
    const PaintOption paint = possiblePaints.empty() ? PaintOption{PaintType::Red, kWhite}
                                                     : possiblePaints[Rng().Index(possiblePaints.size())];
    CurrentPaintType = paint.paintType;
    CurrentColor = paint.color;
}

void DartPaintColor::ApplyColorToDart() {
    for (const auto& renderer : dartRenderers) {
        if (renderer) Tint(*renderer, CurrentColor, {"_BaseColor", "_Color"});
    }
}

void DartPaintSplash::Awake() {
    rb = object().Get<RigidBody>();
    dartPaintColor = object().GetInChildren<DartPaintColor>();
}

// A filter that is switched off accepts everything; with both on, the tag and the layer must both
// match.
bool DartPaintSplash::IsValidHit(const SceneObject& target) const {
    return (!useTagFilter || target.tag == validTag) &&
           (!useLayerFilter || (validLayers & MaskOf(target.GetLayer())) != 0);
}

void DartPaintSplash::OnCollisionEnter(const Collision& contact) {
    SceneObject& surface = contact.other.object();
    // A refused surface leaves hasHit false, so a dart that bounces off it can still paint the
    // board.
    if (hasHit || !IsValidHit(surface)) return;
    hasHit = true;
    PaintOnBoard(contact, contact.other, dartPaintColor ? dartPaintColor->CurrentPaintType : PaintType::Red);
    SpawnSplash(contact, surface, dartPaintColor ? dartPaintColor->CurrentColor : Color{1, 0, 0});
    // Destroying wins over sticking: stickDartIfNotDestroyed has an effect only when
    // destroyDartOnHit is off.
    if (destroyDartOnHit) {
        object().Destroy();
    } else if (stickDartIfNotDestroyed) {
        StickDart(contact, surface);
    }
}

void DartPaintSplash::PaintOnBoard(const Collision& contact, const Collider& collider, PaintType type) {
    auto* board = collider.object().GetInParents<PaintableBoard>();
    if (!board) return;
    const Vec3 from = transform().Position();
    // The splat needs a texture coordinate, which comes from casting a ray from the dart through
    // the contact at this one collider. The extra 0.2 lets the ray reach past the contact point.
    const auto hit = Raycast(collider, {from, contact.point - from}, Distance(from, contact.point) + 0.2f);
    const auto* size = object().Get<DartSplashSize>();
    if (hit) board->PaintAtUV(hit->textureCoordinate, type, size ? size->splashSizeMultiplier : 1);
}

void DartPaintSplash::SpawnSplash(const Collision& contact, SceneObject& surface, Color color) {
    if (!splashTemplate) return;
    // Faces the splash into the surface, then rolls it by a random angle about that axis so that
    // splashes differ.
    const Quat facing = Quat::LookRotation(-contact.normal) * Quat::Euler(0, 0, Rng().Range(0, 360));
    // The small offset along the normal keeps the splash from lying in the same plane as the
    // surface and flickering.
    SceneObject& splash = scene().Instantiate(splashTemplate, {contact.point + contact.normal * surfaceOffset, facing});
    splash.transform.SetLocalScale(kOne * Rng().Range(minScale, maxScale));
    if (auto* receiver = splash.Get<SplashColorReceiver>()) receiver->ApplyColor(color);
    splash.SetParent(&surface);
    if (destroySplashOnHit) splash.Destroy(splashLifetime);
}

void DartPaintSplash::StickDart(const Collision& contact, SceneObject& surface) {
    if (!rb) rb = object().Get<RigidBody>();
    // Keeps the angle of flight, unlike the plain dart, and draws the dart back 0.03 along its own
    // forward axis.
    Lodge(object(), rb, {contact.point - transform().Forward() * 0.03f, transform().Rotation()}, surface);
}

void SplashColorReceiver::ApplyColor(Color color) {
    ApplyColorToQuad(color.WithAlpha(alpha));
    ApplyColorToParticles(color.WithAlpha(alpha));
}

void SplashColorReceiver::ApplyColorToQuad(Color color) {
    if (splashRenderer) Tint(*splashRenderer, color, {"_BaseColor", "_Color"});
}

void SplashColorReceiver::ApplyColorToParticles(Color color) {
    if (!splashParticles) return;
    splashParticles->startColor = color;
    splashParticles->fadesOut = false;
    Tint(*splashParticles, color, {"_BaseColor", "_Color", "_TintColor"});
    // A start colour affects only particles emitted later, so the old ones are cleared before
    // playing again.
    splashParticles->Clear();
    splashParticles->Play();
}

}  // namespace tk::minigames
