/*
 * Builds markers and lines for a group of landmarks once in Start, then moves and recolours them
 * each frame in LateUpdate. Points are matched to landmarks, and lines to chains, purely by index,
 * so both orders must stay fixed after Start. Derived visualizers supply the chains, the indices
 * without a marker and an extra object that follows the landmarks. Copies made by Generate live
 * outside the visualizer's own object, so it keeps a list of them to destroy.
 */
#include "bodytracking/outputs/visualizers/LandmarkVisualizer.h"

#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/core/Logger.h"
#include "bodytracking/core/modifiers/TargetModifiers.h"

namespace tk::body {

void LandmarkLine::SetNewColor(Color color, const std::vector<int>& indices) const {
    // Starts a fresh gradient with one colour key for each point of the chain. Draw looks its keys
    // up by the same positions, so this has to run first and with the same chain.
    auto& [gradientColors, gradientAlphas] = line->gradient.emplace();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const float time = static_cast<float>(i) / static_cast<float>(indices.size());
        gradientColors.push_back({color, time});
        gradientAlphas.push_back({color.a, time});
    }
}

void LandmarkLine::Draw(const LandmarkVisualizerBase& visualizer, const std::vector<int>& indices, int group) const {
    line->points.resize(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const Landmark& landmark = visualizer.GetLandmark(group, indices[i]);
        line->points[i] = landmark.Position;
        // Only the colour keys change here; the alpha keys keep what SetNewColor gave them.
        line->gradient.value().colorKeys.at(i).value = visualizer.GetVisualizedColor(landmark);
    }
}

Color LandmarkVisualizerBase::GetVisualizedColor(const Landmark& landmark) const {
    switch (visualizationMode) {
        // With the default colours, a presence of 0.5 gives halfway between red and blue: (0.5, 0,
        // 0.5, 1).
        case LandmarkVisualizationMode::Presense: return Lerp(noPresenceColor, defaultColor, landmark.Presence);
        case LandmarkVisualizationMode::Visibility: return Lerp(noVisibilityColor, defaultColor, landmark.Visibility);
        default: return defaultColor;
    }
}

void LandmarkVisualizerBase::Start() {
    if (!HasProvider() || !landmarkTemplate || !landmarkEdgeTemplate) {
        Logger::LogError("The visualizer needs a provider and both its templates.", object().name);
        return SetEnabled(false);
    }
    // A copy taken once, so a lineColor changed later does not reach the drawn lines.
    defaultColor = lineColor;
    SceneObject& container =
        Generate([this](Scene& home) -> SceneObject& { return home.Create(object().name + " Visualizer"); })->object();
    for (const std::string_view name : LandmarkNames()) {
        const bool ignored = IgnoreIndicies().contains(static_cast<int>(points.size()));
        // An ignored landmark still takes a slot, as null. Without it, all later markers would
        // show the wrong landmark.
        points.emplace_back(ignored ? nullptr : &CreateLandmark(std::string(name), container));
    }
    for (const std::vector<int>& chain : EdgeDefinitions()) {
        lines.emplace_back(CreateEdge(std::to_string(chain.size()), container))->SetNewColor(lineColor, chain);
    }
    CreateExtras();
}

void LandmarkVisualizerBase::LateUpdate() {
    // While the provider cannot be read, markers and lines stay where they last were.
    if (!HasProvider()) return;
    for (int index = 0; index < std::ssize(points); ++index) {
        if (points[index]) points[index]->UpdateLandmark(GetLandmark(Group(), index), visualizationMode);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i]->Draw(*this, EdgeDefinitions()[i], Group());
    UpdateExtras();
}

void LandmarkVisualizerBase::OnDestroy() {
    // Markers and edges are not in this list: they are children of the generated container and go
    // with it. An entry may already be gone, hence the check.
    for (const auto& object : generated) {
        if (object) object->Destroy();
    }
}

Transform* LandmarkVisualizerBase::Generate(const Template& original) {
    if (!original) return nullptr;
    SceneObject& copy = scene().Instantiate(original);
    copy.SetParent(&Bodyloom::Main().GENERATED());
    generated.emplace_back(copy);
    return &copy.transform;
}

LandmarkVisual& LandmarkVisualizerBase::CreateLandmark(std::string name, SceneObject& parent) const {
    SceneObject& marker = scene().Instantiate(landmarkTemplate, &parent);
    marker.name = std::move(name);
    // Multiplies the template's own scale: 0.1 with a multiplier of 2 becomes 0.2.
    marker.transform.SetLocalScale(marker.transform.LocalScale() * landmarkVisualScaleMultiplier);
    return *Ref(marker.Get<LandmarkVisual>());
}

LandmarkLine& LandmarkVisualizerBase::CreateEdge(std::string name, SceneObject& parent) const {
    LandmarkLine& edge = *Ref(scene().Instantiate(landmarkEdgeTemplate, &parent).Get<LandmarkLine>());
    edge.object().name = std::move(name);
    edge.line->startWidth *= landmarkLineVisualScaleMultiplier;
    edge.line->endWidth *= landmarkLineVisualScaleMultiplier;
    return edge;
}

void HandLandmarkVisualizer::OnValidate() {
    // Puts the mode back to Normal in any case and logs only if it was something else.
    if (std::exchange(visualizationMode, LandmarkVisualizationMode::Normal) == LandmarkVisualizationMode::Normal)
        return;
    LogError(
        "Hand solution does not currently support non-normal visualization. The presense and visibility values will "
        "always be 0.");
}

auto HandLandmarkVisualizer::EdgeDefinitions() const -> const Chains& {
    // The first chain returns to 0 and so closes a loop. The second starts at 0 as well, and the
    // other four start at 5, 9, 13 and 17 on that loop.
    static const Chains EDGE_DEFINITIONS{{0, 5, 9, 13, 17, 0}, {0, 1, 2, 3, 4},  {5, 6, 7, 8},
                                         {9, 10, 11, 12},      {13, 14, 15, 16}, {17, 18, 19, 20}};
    return EDGE_DEFINITIONS;
}

const std::set<int>& HandLandmarkVisualizer::IgnoreIndicies() const {
    static const std::set<int> IGNORE_INDICES;
    return IGNORE_INDICES;
}

void HandLandmarkVisualizer::UpdateExtras() {
    using enum HandLandmarks;
    // The wrist and the two knuckles span the palm, so their average lies in its middle. Only the
    // position follows; the rotation is left alone.
    if (handednessIndicator) handednessIndicator->SetPosition(Helpers::Average({At(WRIST), At(INDEX1), At(PINKY1)}));
}

auto PoseLandmarkVisualizer::EdgeDefinitions() const -> const Chains& {
    // A repeated index closes a loop: 12 for the trunk, 27 and 28 for the feet. Lines read
    // landmarks and not markers, so those to 15 and 16 are drawn even when their markers are
    // hidden.
    static const Chains EDGE_DEFINITIONS{
        {12, 24, 23, 11, 12}, {12, 14, 16}, {11, 13, 15}, {23, 25, 27, 29, 31, 27}, {24, 26, 28, 30, 32, 28}};
    return EDGE_DEFINITIONS;
}

const std::set<int>& PoseLandmarkVisualizer::IgnoreIndicies() const {
    static const std::set<int> IGNORE_INDICES_NORMAL{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static const std::set<int> IGNORE_INDICES_HIDE_HANDS{0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                         10, 15, 16, 17, 18, 19, 20, 21, 22};
    // Read while the markers are built in Start, so switching hideHandLandmarks later changes
    // nothing.
    return hideHandLandmarks ? IGNORE_INDICES_HIDE_HANDS : IGNORE_INDICES_NORMAL;
}

void PoseLandmarkVisualizer::UpdateExtras() {
    using enum PoseLandmarks;
    if (headInstance && provider.Events().IsAlive(Group())) {
        const Vec3 normal = Helpers::CalculateNormal(At(NOSE), At(LEFT_EAR), At(RIGHT_EAR));
        // The ear axis lies in the plane of the triangle, so turning the normal by 90 degrees
        // about it gives a forward at right angles to that normal.
        const Vec3 forward = Quat::AngleAxis(90, Normalized(At(LEFT_EAR) - At(RIGHT_EAR))) * normal;
        headInstance->SetPosition((At(LEFT_EAR) + At(RIGHT_EAR)) / 2);
        // Nose and ears in one line may give no usable normal; the head then still moves but keeps
        // its last rotation.
        if (IsFinite(normal)) headInstance->SetRotation(Quat::LookRotation(forward, normal));
    }
    if (optionalGroundTransform) {
        const Vec3 ground = optionalGroundTransform->Position();
        // Height alone changes, by a share of the remaining distance equal to the frame time. From
        // 0 towards -1.2, a frame of 0.02 s moves it to -0.024.
        optionalGroundTransform->SetPosition(
            Lerp(ground, {ground.x, LowestHeight(provider) - 0.2f, ground.z}, FrameTime()));
    }
}

}  // namespace tk::body
