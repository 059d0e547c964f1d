#pragma once

#include <set>

#include "bodytracking/core/InterfaceProvider.h"
#include "platform/render/LineRenderer.h"

namespace tk::body {

enum class LandmarkVisualizationMode { Normal, Presense, Visibility };

class LandmarkVisualizerBase;

/// The marker of one landmark.
class LandmarkVisual : public Component {
public:
    Ref<MeshRenderer> renderer;

    void UpdateLandmark(const Landmark& landmark, LandmarkVisualizationMode /*mode*/) const {
        transform().SetLocalPosition(landmark.Position);
    }
};

/// A line through a chain of landmarks, with a colour for each.
class LandmarkLine : public Component {
public:
    Ref<LineRenderer> line;

    void SetNewColor(Color color, const std::vector<int>& indices) const;
    void Draw(const LandmarkVisualizerBase& visualizer, const std::vector<int>& indices, int group) const;
};

/// Shows a group of landmarks as markers and lines under the main component's generated root, and takes them away
/// when it is destroyed. Without its provider or templates it logs one error and switches itself off.
class LandmarkVisualizerBase : public Component {
public:
    using Chains = std::vector<std::vector<int>>;

    Template landmarkTemplate;      ///< of a LandmarkVisual
    Template landmarkEdgeTemplate;  ///< of a LandmarkLine
    LandmarkVisualizationMode visualizationMode = LandmarkVisualizationMode::Normal;
    Color lineColor{0, 0, 1, 1}, noPresenceColor{1, 0, 0, 1}, noVisibilityColor{1, 1, 1, 1};
    float landmarkVisualScaleMultiplier = 1, landmarkLineVisualScaleMultiplier = 1;

    virtual const Landmark& GetLandmark(int group, int index) const = 0;
    Color GetVisualizedColor(const Landmark& landmark) const;
    virtual LandmarkVisual& CreateLandmark(std::string name, SceneObject& parent) const;
    virtual LandmarkLine& CreateEdge(std::string name, SceneObject& parent) const;

protected:
    virtual int Group() const = 0;
    virtual const Chains& EdgeDefinitions() const = 0;
    virtual const std::set<int>& IgnoreIndicies() const = 0;
    /// After the markers and lines have been built, and after they have been moved.
    virtual void CreateExtras() = 0;
    virtual void UpdateExtras() = 0;

    /// Null for an empty template.
    Transform* Generate(const Template& original);

private:
    virtual bool HasProvider() const = 0;
    virtual std::span<const std::string_view> LandmarkNames() const = 0;

    void Start() final;
    void LateUpdate() final;
    void OnDestroy() final;

    std::vector<Ref<LandmarkVisual>> points;
    std::vector<Ref<LandmarkLine>> lines;
    std::vector<Ref<SceneObject>> generated;
    Color defaultColor;
};

template <class Identifier>
class LandmarkVisualizer : public LandmarkVisualizerBase {
public:
    LandmarkProvider<Identifier> provider;

    const Landmark& GetLandmark(int group, int index) const final { return provider.Get(group, index); }

protected:
    Vec3 At(Identifier landmark) const { return provider.Get(Group(), landmark).Position; }

private:
    bool HasProvider() const final { return provider.CanRead(Group()); }
    std::span<const std::string_view> LandmarkNames() const final { return Helpers::GetNames<Identifier>(); }
};

class HandLandmarkVisualizer : public LandmarkVisualizer<HandLandmarks> {
public:
    int groupAccess = 0;
    Template handednessTemplate;  ///< optional: shown in the palm

    /// The editor step: hands have only the normal mode.
    void OnValidate();

private:
    int Group() const override { return groupAccess; }
    const Chains& EdgeDefinitions() const override;
    const std::set<int>& IgnoreIndicies() const override;
    void CreateExtras() override { handednessIndicator = Generate(handednessTemplate); }
    void UpdateExtras() override;

    Ref<Transform> handednessIndicator;
};

class PoseLandmarkVisualizer : public LandmarkVisualizer<PoseLandmarks> {
public:
    Template optionalHeadTemplate;
    Ref<Transform> optionalGroundTransform;  ///< drifts to just below the lowest landmark
    bool hideHandLandmarks = false;

private:
    int Group() const override { return 0; }
    const Chains& EdgeDefinitions() const override;
    const std::set<int>& IgnoreIndicies() const override;
    void CreateExtras() override { headInstance = Generate(optionalHeadTemplate); }
    void UpdateExtras() override;

    Ref<Transform> headInstance;
};

}  // namespace tk::body
