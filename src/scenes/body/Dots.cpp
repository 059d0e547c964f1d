/*
 * Draws tracked landmarks as beads joined by strings, inside a place in the scene. For a body or a
 * hand, a further solution takes the tracked landmarks, its modifiers carry them into the place,
 * and a visualizer on the same object gets its beads from template functions. Two small components
 * follow the active state of the generated root, one for the switch and one for the stage.
 */
#include "scenes/body/Dots.h"

#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/core/modifiers/OutputModifiers.h"
#include "bodytracking/core/modifiers/TargetModifiers.h"
#include "bodytracking/outputs/visualizers/LandmarkVisualizer.h"
#include "bodytracking/outputs/visualizers/SceneHelpers.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Effects.h"
#include "scenes/look/Model.h"

namespace tk::scenes {

using namespace body;
using namespace palette;

namespace {

void GiveBeads(LandmarkVisualizerBase& visualizer, float radius, Color color) {
    Model bead;
    // Bead and line are both made at size 1, so the multipliers below alone set their size. The
    // mesh is built once and shared by the beads of this visualizer.
    bead.Ball(1, color, 8);
    visualizer.landmarkTemplate = [mesh = bead.ToMesh()](Scene& scene) -> SceneObject& {
        auto& visual = scene.Create("Bead").Add<LandmarkVisual>();
        visual.renderer = visual.object().Add<MeshRenderer>();
        visual.renderer->mesh = mesh;
        return visual.object();
    };
    visualizer.landmarkEdgeTemplate = [](Scene& scene) -> SceneObject& {
        auto& edge = scene.Create("String").Add<LandmarkLine>();
        edge.line = edge.object().Add<LineRenderer>();
        edge.line->startWidth = edge.line->endWidth = 1;
        return edge.object();
    };
    visualizer.landmarkVisualScaleMultiplier = visualizer.landmarkLineVisualScaleMultiplier = radius;
    visualizer.lineColor = kInk;
}

class GeneratedRootToggle : public Component {
    void Start() override {
        toggle = object().Get<Toggle>();
        toggle->onValueChanged.Add([](bool on) { Bodyloom::Main().GENERATED().SetActive(on); });
    }
    // Read back each frame because the root can also be hidden from elsewhere, and the switch
    // would then show the wrong state.
    void Update() override { toggle->SetOn(Bodyloom::Main().GENERATED().IsActiveSelf()); }

    Ref<Toggle> toggle;
};

class ShownWithTheDots : public Component {
    void LateUpdate() override {
        const bool shown = Bodyloom::Main().GENERATED().IsActiveSelf();
        // Only the renderers are switched, so this component's object stays active and can show
        // them again. They are looked up each frame, which takes in children added later.
        for (Renderer* renderer : object().GetAllInChildren<Renderer>()) renderer->SetEnabled(shown);
    }
};

}  // namespace

PoseSolution& AddBodyDots(SceneObject& source, const TrackedBody& tracked, Transform& place, bool withoutHands) {
    auto& placed = AddSolution<PoseSolution>("BodyDots", source, tracked.smooth);
    AddModifier<TransformTargets>(*placed.landmarkModifiers).parent = place;
    AddModifier<Passthrough>(*placed.landmarkModifiers);

    // Read once, so the place must have its scale by now. At 0.62 the beads get a radius of 0.04 *
    // 0.62 = 0.0248.
    const float scale = place.WorldScale().y;
    auto& visualizer = placed.object().Add<PoseLandmarkVisualizer>();
    visualizer.provider.Set(placed.object());
    visualizer.visualizationMode = LandmarkVisualizationMode::Visibility;
    visualizer.hideHandLandmarks = withoutHands;
    GiveBeads(visualizer, 0.04f * scale, kPink);
    // The template can be called after this function has returned, so scale is captured by value.
    visualizer.optionalHeadTemplate = [scale](Scene& scene) -> SceneObject& {
        Model head;
        head.Ball(0.14f, kPink).Scaled(scale);
        head.Ball(0.022f, kInk).At({0.05f, 0.06f, 0.115f}).Mirrored().Scaled(scale);
        return AddModel(scene, "DotsHead", head, -kUp);
    };
    return placed;
}

HandSolution& AddHandDots(SceneObject& source, SceneObject& hand, Transform& place, Transform& placeInAMirror,
                          Color color) {
    auto& placed = AddSolution<HandSolution>(hand.name + "Dots", source, hand);
    auto& carry = AddModifier<MirrorableTransformTargets>(*placed.landmarkModifiers);
    carry.adapterSettingsProvider.Set(source);
    carry.parent = place;
    carry.mirroredTransform = placeInAMirror;
    AddModifier<SimpleSmooth>(*placed.landmarkModifiers).speed = 60;

    const float scale = place.WorldScale().y;
    auto& visualizer = placed.object().Add<HandLandmarkVisualizer>();
    visualizer.provider.Set(placed.object());
    GiveBeads(visualizer, 0.011f * scale, color);
    visualizer.handednessTemplate = [scale, color](Scene& scene) -> SceneObject& {
        auto& star = scene.Create("PalmStar").Add<SpriteRenderer>();
        star.sprite = StarSprite();
        star.color = color;
        star.size = Vec2{0.07f, 0.07f} * scale;
        star.object().Add<SimpleLookAtCamera>();
        return star.object();
    };
    // Comes last, when the provider and the templates are in place.
    visualizer.OnValidate();
    return placed;
}

void ShowWithTheDots(SceneObject& thing) { thing.Add<ShownWithTheDots>(); }

void AddDotsToggle(SceneObject& canvas) {
    SceneObject& plate = AddTile(canvas, "DotsPlate", {kBottomRight, {-116, 60}, {200, 88}}, kCream).object();
    // The component fetches the Toggle from its own object, so it goes on the toggle and not on
    // the plate.
    AddToggle(plate, "Dots", "Dots", Stretched(18, 12, 8, 8)).object().Add<GeneratedRootToggle>();
}

}  // namespace tk::scenes
