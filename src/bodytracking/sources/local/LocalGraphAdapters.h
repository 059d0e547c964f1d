#pragma once

#include "bodytracking/core/ImageFrame.h"
#include "bodytracking/core/Segmentation.h"
#include "bodytracking/core/adapters/BackendAdapter.h"
#include "bodytracking/sources/GraphLandmarks.h"

namespace tk::body {

/// Stores a graph's list of landmarks with their own visibility and presence. An absent coordinate becomes 0, and
/// landmarks past the end of a short list keep their values. A group that times out is marked as unseen.
template <class Identifier, class Data>
class LandmarkListAdapter : public BackendAdapter<LandmarkList, Identifier, Data> {
public:
    /// An absent list is no update.
    void Push(int group, const LandmarkList& list) {
        if (!list.empty()) this->Update(group, list);
    }

protected:
    using BackendAdapter<LandmarkList, Identifier, Data>::BackendAdapter;

private:
    virtual Vec3 Convert(Vec3 point) const = 0;

    void SelfUpdate(int group, const LandmarkList& list) final {
        for (int index = 0; index < std::min<int>(this->DataCount(), list.size()); ++index) {
            const auto& [x, y, z, visibility, presence] = list[index];
            const Vec3 at = Convert({x.value_or(0), y.value_or(0), z.value_or(0)});
            this->Set(group, index, {{x ? at.x : 0, y ? at.y : 0, z ? at.z : 0}, visibility, presence});
        }
    }
    void SelfTimeout(int group) override { this->DisposeElements(group); }
};

class LocalGraphHandLandmarkAdapter : public LandmarkListAdapter<GraphHandLandmarks, Landmark> {
public:
    LocalGraphHandLandmarkAdapter(const ISolutionSettings& settings, Component& backend, int groupSize, bool flip)
        : LandmarkListAdapter(groupSize, backend), solutionSettings(settings), flipX(flip) {}

private:
    Vec3 Convert(Vec3 point) const override { return WorldFromGraph(point, solutionSettings, flipX); }

    const ISolutionSettings& solutionSettings;
    bool flipX;
};

class LocalGraphHandNormalizedLandmarkAdapter : public LandmarkListAdapter<GraphHandLandmarks, NormalizedLandmark> {
public:
    LocalGraphHandNormalizedLandmarkAdapter(Component& backend, int groupSize, bool flip)
        : LandmarkListAdapter(groupSize, backend), flipX(flip) {}

private:
    Vec3 Convert(Vec3 point) const override { return NormalizedFromGraph(point, flipX); }

    bool flipX;
};

/// Keeps the body as it was last seen when it times out.
class LocalGraphPoseLandmarkAdapter : public LandmarkListAdapter<GraphPoseLandmarks, Landmark> {
public:
    LocalGraphPoseLandmarkAdapter(const ISolutionSettings& solutionSettings, Component& backend, int groupSize)
        : LandmarkListAdapter(groupSize, backend), settings(solutionSettings) {}

private:
    Vec3 Convert(Vec3 point) const override { return WorldFromGraph(point, settings, true); }
    void SelfTimeout(int) override {}

    const ISolutionSettings& settings;
};

/// Mirrors the picture of a front camera.
class LocalGraphPoseNormalizedLandmarkAdapter : public LandmarkListAdapter<GraphPoseLandmarks, NormalizedLandmark> {
public:
    LocalGraphPoseNormalizedLandmarkAdapter(Component& backend, int groupSize)
        : LandmarkListAdapter(groupSize, backend) {}

    void Hook(const Link<IVideoSourceProperties>& properties) { videoSourceProperties = properties; }

private:
    Vec3 Convert(Vec3 point) const override {
        return NormalizedFromGraph(point, videoSourceProperties && videoSourceProperties->IsFrontFacing());
    }

    Link<IVideoSourceProperties> videoSourceProperties;
};

/// Keeps a mask of the image source's size. One of another size is logged and dropped.
class LocalGraphSegementationDataAdapter : public BackendAdapter<MaskImage, SegmentationType, SegmentationData> {
public:
    LocalGraphSegementationDataAdapter(int groupSize, Component& backend, const ImageSource& imageSource)
        : BackendAdapter(groupSize, backend), solutionSettings(imageSource) {}

private:
    void SelfReady(int group) override;
    void SelfUpdate(int group, const MaskImage& image) override;
    void SelfDispose(int group) override { DisposeElements(group); }

    const ImageSource& solutionSettings;
};

}  // namespace tk::body
