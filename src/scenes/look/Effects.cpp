/*
 * Paints white shapes into textures by formula and puts them on new child objects, as particle
 * effects and as a ground shadow that get their colour by tinting. The particle functions share
 * AddEffect for the child, sprite and start colour, then set the motion themselves. The lasting
 * ones end with KeepEmitting, which starts them at once; AddSparkles and AddPuff leave Play to the
 * caller.
 */
#include "scenes/look/Effects.h"

#include "scenes/look/Palette.h"

namespace tk::scenes {
namespace {

using namespace palette;

/// `cover` gives the alpha at a point from (-1, -1) to (1, 1).
Sprite WhiteShape(float (*cover)(Vec2)) {
    constexpr int kSide = 64;
    auto texture = std::make_shared<Texture>(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Dividing by kSide - 1 puts the outermost pixels exactly on the border: x = 0 gives
            // -1 and x = 63 gives 63 * 2 / 63 - 1 = 1.
            const Vec2 point = Vec2{static_cast<float>(x), static_cast<float>(y)} * (2.0f / (kSide - 1)) - Vec2{1, 1};
            texture->SetPixel(x, y, ToColor32(kWhite.WithAlpha(cover(point))));
        }
    }
    return {texture};
}

// Turns a distance inside an edge into alpha. It climbs from 0 to 1 over 1/22, about 0.045, which
// is near one and a half pixels of a 64-pixel picture, so edges come out smooth instead of jagged.
float Inside(float margin) { return Clamp01(margin * 22); }

struct Shapes {
    // Solid out to a length of 0.375, where 1.6 * (1 - 0.375) = 1, then fading to nothing at 1.
    Sprite glow = WhiteShape([](Vec2 p) { return SmoothStep(0, 1, 1.6f * (1 - Length(p))); });
    Sprite dot = WhiteShape([](Vec2 p) { return Inside(1 - Length(p)); });
    Sprite bubble = WhiteShape([](Vec2 p) {
        const float gleam = Inside(0.18f - Distance(p, {-0.35f, 0.4f}));
        // The strongest of a faint fill, the gleam and a rim that begins at 0.82 wins, so overlaps
        // don't add up. The disc factor trims the outside.
        return Inside(1 - Length(p)) * std::max({0.2f, gleam, Inside(Length(p) - 0.82f) * 0.85f});
    });
    Sprite star = WhiteShape([](Vec2 p) {
        // Folds the direction, measured from +y, into 0 to 36 degrees, half of one of the five
        // points, so a single straight edge draws the whole star. That edge lies at about 0.98 at
        // a tip and 0.48 in a notch.
        const float angle = PingPong(std::atan2(p.x, p.y), kPi / 5);
        return Inside(0.42f - Length(p) * (0.43f * std::cos(angle) + 0.9f * std::sin(angle)));
    });
};

ParticleSystem& AddEffect(SceneObject& parent, const char* name, Vec3 position, Sprite sprite, Color color) {
    auto& effect = parent.CreateChild(name, position).Add<ParticleSystem>();
    effect.sprite = std::move(sprite);
    effect.startColor = color;
    return effect;
}

void KeepEmitting(ParticleSystem& effect, float rate) {
    // Looping with no burst leaves `rate` as the only source of particles.
    effect.loop = effect.playOnAwake = true;
    effect.burst = 0;
    effect.rate = rate;
    effect.Play();
}

}  // namespace

// The four getters share one Shapes, whose initialisers paint all the textures together, not one
// on demand.
Sprite GlowSprite() { return Device::Current().Get<Shapes>().glow; }
Sprite DotSprite() { return Device::Current().Get<Shapes>().dot; }
Sprite StarSprite() { return Device::Current().Get<Shapes>().star; }
Sprite BubbleSprite() { return Device::Current().Get<Shapes>().bubble; }

SceneObject& AddBlobShadow(SceneObject& parent, float radius, Vec3 position) {
    // The turn of 90 degrees lays the sprite flat, and the small lift keeps it from flickering
    // against the ground: a radius of 0.5 raises it by 0.01.
    auto& shadow = parent.CreateChild("Shadow", position + kUp * (radius * 0.02f), {90, 0, 0}).Add<SpriteRenderer>();
    shadow.sprite = GlowSprite();
    // Wider than the thing itself because the glow fades out towards its border: a radius of 0.5
    // gives a patch 1.3 across.
    shadow.size = Vec2{radius, radius} * 2.6f;
    shadow.color = kInk.WithAlpha(0.35f);
    shadow.sortingOrder = -1;
    return shadow.object();
}

ParticleSystem& AddSparkles(SceneObject& parent, Color color, Vec3 position) {
    ParticleSystem& stars = AddEffect(parent, "Sparkles", position, StarSprite(), color);
    stars.burst = 16;
    stars.speed = {2, 4};
    stars.drag = 3;
    stars.gravity = 1;
    stars.size = {0.2f, 0.4f};
    stars.spin = {-240, 240};
    return stars;
}

ParticleSystem& AddPuff(SceneObject& parent, Color color, Vec3 position) {
    ParticleSystem& dust = AddEffect(parent, "Puff", position, DotSprite(), color);
    dust.spread = 90;
    dust.speed = {1.2f, 2.4f};
    dust.drag = 4;
    dust.size = {0.3f, 0.55f};
    return dust;
}

ParticleSystem& AddTwinkle(SceneObject& parent, Color color, Vec3 position) {
    ParticleSystem& stars = AddEffect(parent, "Twinkle", position, StarSprite(), color);
    stars.followsObject = true;
    stars.area = kOne * 0.5f;
    stars.spread = 20;
    stars.speed = {0.3f, 0.7f};
    stars.size = {0.14f, 0.28f};
    stars.spin = {-120, 120};
    KeepEmitting(stars, 9);
    return stars;
}

ParticleSystem& AddSmoke(SceneObject& parent, Color color, Vec3 position) {
    ParticleSystem& smoke = AddEffect(parent, "Smoke", position, DotSprite(), color);
    smoke.spread = 18;
    smoke.speed = {0.9f, 1.4f};
    smoke.size = {0.14f, 0.22f};
    smoke.endScale = 2.6f;
    KeepEmitting(smoke, 10);
    return smoke;
}

ParticleSystem& AddConfetti(SceneObject& parent, Vec3 position) {
    // White leaves the colouring to `tints`.
    ParticleSystem& paper = AddEffect(parent, "Confetti", position, {}, kWhite);
    paper.tints = {kTomato, kSun, kLime, kSky, kGrape, kPink};
    paper.spread = 50;
    paper.speed = {3, 6};
    paper.gravity = 4;
    paper.drag = 1.6f;
    paper.lifetime = {1.8f, 2.6f};
    paper.size = {0.07f, 0.13f};
    paper.endScale = 1;
    paper.spin = {-400, 400};
    // With lifetimes averaging 2.2 seconds, about 80 * 2.2 = 176 pieces are in the air at a time.
    KeepEmitting(paper, 80);
    return paper;
}

}  // namespace tk::scenes
