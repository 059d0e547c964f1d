/*
 * Builds models out of coloured primitives for outdoor scenes and sets up the camera that looks at
 * them. AddMeadow is the main path: it hands the clouds to the scene's environment, scatters
 * trees, flowers and bushes beyond `clearRadius`, and joins them with hills and ground into one
 * model. Clouds and meadow draw from generators with fixed seeds, so an added, dropped or
 * reordered draw shifts whatever that generator places afterwards.
 */
#include "scenes/look/Outdoors.h"

#include "platform/render/Stage.h"
#include "platform/ui/Canvas.h"
#include "scenes/look/Palette.h"

namespace tk::scenes {

using namespace palette;

Camera& AddMainCamera(Scene& scene, Vec3 position, Vec3 target, float fieldOfView) {
    SceneObject& object = scene.Create("Main Camera", position);
    object.tag = "MainCamera";
    object.transform.LookAt(target);
    auto& camera = object.Add<Camera>();
    camera.fieldOfView = fieldOfView;
    return camera;
}

void FrameLikeTheDisplay(Camera& lens) { lens.keepsWidthOf = Canvas::kReferenceSize.x / Canvas::kReferenceSize.y; }

void AddClouds() {
    Random random(7);
    Model cloud;
    const auto puff = [&](float radius, Vec3 place) {
        return cloud.Disc(radius, kSnow, 18).Turned({-90, 0, 0}).At(place);
    };
    // The discs share one flat underside: 1.7 - 4.4, 0.4 - 3.1 and -0.8 - 1.9 all give -2.7, which
    // is also the quad's lower edge. A resized disc must move to keep it.
    puff(4.4f, {0, 1.7f, 0});
    puff(3.1f, {5.2f, 0.4f, 0}).Mirrored();
    puff(1.9f, {9, -0.8f, 0}).Mirrored();
    cloud.Quad({-9, -2.7f, 0}, {-9, 0, 0}, {9, 0, 0}, {9, -2.7f, 0}, kSnow);
    Model clouds;
    // Turning after moving swings a cloud round the origin. Steps of 24 to 38 degrees give 9 to 15
    // clouds, and stopping short of 340 leaves more than 20 degrees before the first.
    for (float heading = 0; heading < 340; heading += random.Range(24, 38)) {
        clouds.Add(cloud).Scaled(random.Range(0.45f, 0.9f)).At({0, random.Range(13, 36), 100}).Turned({0, heading, 0});
    }
    SceneEnvironment().clouds = clouds.ToMesh();
}

Model RoundTree(Color crown) {
    Model tree;
    tree.Lathe({{0.34f, 0}, {0.22f, 2}}, kWood, 6);
    tree.Ball(1.35f, crown, 9).At({0, 2.8f, 0});
    tree.Ball(0.85f, Lighter(crown, 0.12f), 7).At({0.95f, 2.2f, -0.3f});
    tree.Ball(0.8f, Darker(crown, 0.06f), 7).At({-0.9f, 2.3f, 0.3f});
    return tree;
}

Model PineTree(Color needles) {
    Model tree;
    tree.Lathe({{0.3f, 0}, {0.25f, 1.2f}}, kWood, 6);
    // The cones are 2 high but rise in steps of 1.05, so the tiers overlap while their radii
    // shrink from 1.55 to 1.17 and 0.79.
    for (const float tier : {0.0f, 1.0f, 2.0f}) {
        tree.Cone(1.55f - 0.38f * tier, 0, 2, Lighter(needles, 0.07f * tier), 8).At({0, 1.9f + 1.05f * tier, 0});
    }
    return tree;
}

Model Bush(Color leaves) {
    Model bush;
    bush.Ball(0.65f, leaves, 7).At({0, 0.35f, 0});
    bush.Ball(0.45f, Lighter(leaves, 0.1f), 6).At({0.6f, 0.2f, 0}).Mirrored();
    return bush;
}

Model Flower(Color petals) {
    Model flower;
    flower.Lathe({{0.025f, 0}, {0.025f, 0.4f}}, kLeaf, 3);
    flower.Extrusion(StarOutline(0.2f, 0.13f, 6), 0, petals).Turned({35, 0, 0}).At({0, 0.42f, -0.03f});
    flower.Ball(0.075f, kSun, 5).At({0, 0.42f, -0.03f});
    return flower;
}

Model Hill(Color grass) {
    Model hill;
    hill.Lathe({{1, 0}, {0.88f, 0.36f}, {0.68f, 0.68f}, {0.42f, 0.89f}, {0.2f, 0.98f}, {0, 1}}, grass, 16);
    return hill;
}

SceneObject& AddMeadow(Scene& scene, float clearRadius) {
    AddClouds();
    Random random(3);
    Model meadow;
    const auto scatter = [&](const Model& thing, float nearest, float furthest, float size) {
        const Vec3 place =
            Quat::Euler(0, random.Range(0, 360), 0) * kForward * (clearRadius + random.Range(nearest, furthest));
        meadow.Add(thing).Scaled(size * random.Range(0.8f, 1.25f)).At(place);
    };
    const Color greens[] = {kLeaf, Lerp(kLeaf, kLime, 0.5f), Lerp(kLeaf, kTeal, 0.4f)};
    const Color petals[] = {kSnow, kPink, kTomato, kGrape};
    for (int i = 0; i < 48; ++i) {
        // Every third tree is a pine. Of the 32 round ones, i = 1, 17, 25 and 41 are pink.
        scatter(i % 3 ? RoundTree(i % 8 == 1 ? kPink : greens[i % 3]) : PineTree(greens[2]), 6, 34, 1.1f);
        scatter(Flower(petals[i % 4]), 0, 7, 1);
        if (i % 2) scatter(Bush(greens[i % 3]), 2, 14, 1);
    }
    // Eighteen hills, up to 34 in radius and at least 75 beyond the clearing, so they begin 41
    // beyond it, behind the trees at 34. The furthest end at 100 + 34, inside the ground's 160.
    for (float heading = 0; heading < 350; heading += 20) {
        const float width = random.Range(22, 34);
        meadow.Add(Hill(Lighter(greens[random.Index(3)], 0.3f)))
            .Scaled({width, random.Range(7, 15), width})
            .At({0, 0, clearRadius + random.Range(75, 100)})
            .Turned({0, heading, 0});
    }
    meadow.Disc(clearRadius + 160, kLime, 24);
    return AddModel(scene, "Meadow", meadow);
}

}  // namespace tk::scenes
