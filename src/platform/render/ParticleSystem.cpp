/*
 * Emits, moves and draws short-lived particles. Begin arms a system, and a single routine,
 * Simulate, then ages and moves its particles frame by frame and emits new ones until emission has
 * ended and the last has died. MeshFor turns whatever is alive into quads that face the given
 * view. Particles are kept in the object's space if they follow it and in world space otherwise,
 * which decides where its scale and place are applied.
 */
#include "platform/render/ParticleSystem.h"

namespace tk {
namespace {

constexpr std::size_t kMostParticles = 600;

}  // namespace

ParticleSystem::ParticleSystem() : random(Device::Current().scene.Objects().size()) {
    material->lit = false;
    material->blend = Blend::Alpha;
    material->doubleSided = true;
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : object().GetAllInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : object().GetAllInChildren<ParticleSystem>()) system->emitting = false;
}

void ParticleSystem::Clear() {
    for (ParticleSystem* system : object().GetAllInChildren<ParticleSystem>()) system->particles.clear();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Begin();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    emitting = false;
    particles.clear();
}

void ParticleSystem::Begin() {
    if (!IsRunning() || (emitting && loop)) return;
    emitting = true;
    emittedFor = 0;
    // The burst waits here for the next step of Simulate. Taking the larger value keeps two Plays
    // in one frame at 12 particles, not 24.
    owed = std::max(owed, static_cast<float>(burst));
    if (!simulation) simulation = StartRoutine(Simulate());
}

Routine ParticleSystem::Simulate() {
    while (IsPlaying()) {
        co_await NextFrame();
        const float seconds = FrameTime();
        // Held at 0, so that a long frame stops a particle instead of turning it back.
        const float kept = std::max(1 - drag * seconds, 0.0f);
        // Particles that follow the object get its scale when drawn; the others need it here.
        const float fall = gravity * seconds * (followsObject ? 1 : std::abs(transform().WorldScale().y));
        for (Particle& particle : particles) {
            particle.age += seconds;
            particle.velocity = particle.velocity * kept - kUp * fall;
            particle.position += particle.velocity * seconds;
        }
        std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
        if (!emitting) continue;
        owed += rate * seconds;
        Emit(static_cast<int>(owed));
        // The fraction carries over: at 0.4 a frame, the third frame reaches 1.2, emits one and
        // keeps 0.2. Whatever the particle limit refused is dropped, not saved up.
        owed -= std::floor(owed);
        emittedFor += seconds;
        emitting = loop || emittedFor < duration;
    }
}

void ParticleSystem::Emit(int count) {
    const auto draw = [this](Span span) { return random.Range(span.low, span.high); };
    for (int i = 0; i < count && particles.size() < kMostParticles; ++i) {
        // Drawing the cosine evenly spreads directions evenly over the cap around +y: a spread of
        // 90 gives 0 to 1, the upper half, and 180 gives -1 to 1, the whole sphere.
        const float rise = random.Range(std::cos(spread * kDegToRad), 1), around = random.Range(0, 2 * kPi);
        const float out = std::sqrt(std::max(1 - rise * rise, 0.0f));
        Particle particle{.position = Scale(area, {random.Range(-1, 1), random.Range(-1, 1), random.Range(-1, 1)}),
                          .velocity = Vec3{out * std::cos(around), rise, out * std::sin(around)} * draw(speed),
                          .age = 0,
                          .lifetime = draw(lifetime),
                          .size = draw(size),
                          .angle = spin.low == spin.high ? 0 : random.Range(0, 360),
                          .spin = draw(spin),
                          .color = tints.empty() ? startColor : startColor * tints[random.Index(tints.size())]};
        if (!followsObject) {
            particle.position = transform().ToWorld(particle.position);
            particle.velocity = transform().Matrix().Vector(particle.velocity);
        }
        particles.push_back(particle);
    }
}

// One mesh is refilled on each call, so it holds the quads for the latest view alone.
MeshPtr ParticleSystem::MeshFor(const View& view) {
    if (particles.empty()) return nullptr;
    material->texture = sprite.texture;
    const float worldScale = std::abs(transform().WorldScale().y);
    const Vec3 screenRight = view.eye.rotation * kRight, screenUp = view.eye.rotation * kUp;
    quads->Clear();
    for (const Particle& particle : particles) {
        const float life = particle.age / particle.lifetime;
        const float half = particle.size * Lerp(1, endScale, life) * worldScale / 2;
        const float angle = (particle.angle + particle.spin * particle.age) * kDegToRad;
        const Vec3 right = (screenRight * std::cos(angle) + screenUp * std::sin(angle)) * half;
        const Vec3 up = (screenUp * std::cos(angle) - screenRight * std::sin(angle)) * half;
        const Vec3 center = followsObject ? transform().ToWorld(particle.position) : particle.position;
        // Opaque for the first two thirds of its life, then fading: at 5/6 the alpha is half.
        const Color32 color = ToColor32(particle.color * kWhite.WithAlpha(fadesOut ? Clamp01(3 * (1 - life)) : 1));
        const auto corner = [&](float u, float v) {
            return Vertex{center + right * (2 * u - 1) + up * (2 * v - 1), kUp,
                          sprite.uv.Min() + Scale({u, v}, sprite.uv.Size()), color};
        };
        quads->AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    }
    quads->Apply();
    return quads;
}

}  // namespace tk
