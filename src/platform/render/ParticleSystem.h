#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace tk {

/// Small pictures that fly from the object along its +y axis and face the camera. Play, Stop and Clear also reach
/// the systems below it.
class ParticleSystem : public Renderer {
public:
    struct Span {
        float low = 0, high = 0;
    };

    bool playOnAwake = false;  ///< and again whenever it is enabled
    bool loop = false;
    float duration = 0.5f;  ///< seconds that one Play emits for, unless it loops
    float rate = 0;         ///< particles a second
    int burst = 12;         ///< particles at once on Play

    Span lifetime{0.5f, 0.9f}, speed{1, 2}, size{0.15f, 0.3f}, spin{0, 0};
    float spread = 180;  ///< degrees away from +y
    Vec3 area;           ///< half the size of the box that they start in
    float gravity = 0;   ///< downward acceleration
    float drag = 0;      ///< share of the speed lost in a second
    float endScale = 0.3f;
    bool fadesOut = true;
    /// Otherwise they stay where they were let go while the object moves on.
    bool followsObject = false;

    Color startColor = kWhite;
    std::vector<Color> tints;  ///< each particle multiplies one of these in
    Sprite sprite;             ///< a plain square when empty

    ParticleSystem();

    /// While it is emitting already, only a system that does not loop starts over.
    void Play();
    /// Ends the emission; the particles in the air live on.
    void Stop();
    void Clear();
    bool IsEmitting() const { return emitting; }
    bool IsPlaying() const { return emitting || !particles.empty(); }

    MeshPtr MeshFor(const View& view) override;
    bool InWorldSpace() const override { return true; }

private:
    struct Particle {
        Vec3 position, velocity;
        float age, lifetime, size, angle, spin;
        Color color;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Begin();
    Routine Simulate();
    void Emit(int count);

    std::vector<Particle> particles;
    MeshPtr quads = std::make_shared<Mesh>();
    RoutineHandle simulation;
    Random random;  ///< its own, so that decoration never changes the game's draws
    float emittedFor = 0, owed = 0;
    bool emitting = false;
};

/// Plays an effect that the scene may have left out.
inline void Play(const Ref<ParticleSystem>& effect) {
    if (effect) effect->Play();
}

inline void Stop(const Ref<ParticleSystem>& effect) {
    if (effect) effect->Stop();
}

}  // namespace tk
