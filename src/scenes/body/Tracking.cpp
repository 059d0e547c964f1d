/*
 * Links a source of landmarks to the puppets in steps. An adapter turns the source's results into
 * raw landmarks, a solution passes these through its stack of modifiers, and a puppet reads the
 * solution. Hands are solved one side at a time and then joined into a pair. Hands that belong to
 * a body also read that body's raw and smoothed landmarks, so `TrackBody` has to run before
 * `TrackHands`.
 */
#include "scenes/body/Tracking.h"

#include "bodytracking/core/modifiers/HolisticHandsModifier.h"
#include "bodytracking/core/modifiers/OutputModifiers.h"
#include "bodytracking/core/modifiers/TargetModifiers.h"
#include "bodytracking/sources/GraphAdapters.h"

namespace tk::scenes {

using namespace body;

namespace {

// Shared by body, hands and fingers, so that no part trails behind another because of a different
// setting.
constexpr float kSmoothing = 25;

// Reports no mirroring, whatever the source says. Its width and height are 0, so it goes to the
// pair alone, while the solutions of the single hands still read the real settings.
class UnmirroredSettings : public Component, public ISolutionSettings {
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    bool PerspectiveFlip() const override { return false; }
    bool Mirror() const override { return false; }
};

// The one source object must offer all three: settings, world landmarks and normalized landmarks.
template <class Container>
SceneObject& Convert(std::string name, SceneObject& source) {
    auto& container = source.scene().Create(std::move(name)).Add<Container>();
    container.settingsProvider.Set(source);
    container.landmarkProvider.Set(source);
    container.normalizedLandmarkProvider.Set(source);
    return container.object();
}

void SmoothInThePicture(auto& solution) {
    // `AddSolution` makes a stack for the world landmarks alone; without this second one the
    // landmarks in the picture would stay unsmoothed.
    auto& stack = solution.object().CreateChild("PictureModifiers").template Add<NormalizedLandmarkModifierStack>();
    AddModifier<EuroSmooth>(stack).positionFrequency = kSmoothing;
    solution.normalizedLandmarkModifiers = stack;
}

SceneObject& SolveHand(Handedness side, SceneObject& source, SceneObject& raw, const TrackedBody* body) {
    auto& solution =
        AddSolution<HandSolution>(side == Handedness::LEFT ? "LeftHandSolution" : "RightHandSolution", source, raw);
    solution.handedness = side;
    AddModifier<EuroSmooth>(*solution.landmarkModifiers).positionFrequency = kSmoothing;
    SmoothInThePicture(solution);
    if (body) {
        // Added after the smoother, so it puts already smoothed fingers on the wrist of a body
        // that has had its own smoothing.
        auto& attach = AddModifier<HolisticHandsModifier>(*solution.landmarkModifiers);
        attach.handedness = side;
        attach.adapterSettings.Set(source);
        attach.poseProvider.Set(body->smooth);
        attach.poseSourceProvider.Set(body->raw);
        attach.handSourceProvider.Set(raw);
        attach.fingerSmoothFrequency = attach.handOrientationFrequency = kSmoothing;
    }
    return solution.object();
}

TrackedHands SolveHands(SceneObject& source, SceneObject& raw, SceneObject& pairSettings, const TrackedBody* body) {
    SceneObject& left = SolveHand(Handedness::LEFT, source, raw, body);
    SceneObject& right = SolveHand(Handedness::RIGHT, source, raw, body);
    auto& pair = source.scene().Create("HandsSolution").Add<PairHandSolution>();
    pair.adapterSettingsProvider.Set(pairSettings);
    pair.leftHandLandmarkProvider.Set(left);
    pair.leftHandNormalizedLandmarkProvider.Set(left);
    pair.rightHandLandmarkProvider.Set(right);
    pair.rightHandNormalizedLandmarkProvider.Set(right);
    return {left, right, pair.object()};
}

}  // namespace

TrackedBody TrackBody(SceneObject& source) {
    SceneObject& raw = Convert<LivingGraphPoseAdapter>("BodyLandmarks", source);
    auto& solution = AddSolution<PoseSolution>("BodySolution", source, raw);
    auto& pin = AddModifier<PinAtMinimum>(*solution.landmarkModifiers);
    pin.provider.Set(raw);
    pin.optionalGroundTransform = solution.transform();
    AddModifier<PresenseCutoff>(*solution.landmarkModifiers);
    // The smoother comes last in the stack, so that jumps caused by pinning or by the cutoff are
    // softened as well.
    AddModifier<EuroSmooth>(*solution.landmarkModifiers).positionFrequency = kSmoothing;
    SmoothInThePicture(solution);
    return {raw, solution.object()};
}

TrackedHands TrackHands(SceneObject& source, const TrackedBody* body) {
    // A body also decides which adapter is used, so pass one just when the source is a graph that
    // tracks body and hands together.
    SceneObject& raw = body ? Convert<LivingGraphHolisticHandAdapter>("HandLandmarks", source)
                            : Convert<LivingGraphHandAdapter>("HandLandmarks", source);
    return SolveHands(source, raw, source, body);
}

TrackedHands TrackServerHands(SceneObject& source) {
    // In a mirror the hand puppets exchange the two groups. The on-device graphs exchange them too, which their pair
    // solution undoes; a server does not, so its pair must leave them alone.
    SceneObject& plain = source.scene().Create("UnmirroredSettings").Add<UnmirroredSettings>().object();
    return SolveHands(source, Convert<LivingGraphHandAdapter>("HandLandmarks", source), plain, nullptr);
}

void Drive(PosePuppet& puppet, SceneObject& source, const TrackedBody& tracked) {
    puppet.settings.Set(source);
    puppet.poseProvider.Set(tracked.smooth);
}

void Drive(HandPuppet& puppet, SceneObject& source, const TrackedHands& tracked) {
    // The settings come from the source itself and not from the pair, so `source` should be the
    // one that `tracked` was made from.
    puppet.settings.Set(source);
    puppet.handProvider.Set(tracked.pair);
}

}  // namespace tk::scenes
