#pragma once

#include "bodytracking/core/AdapterContainers.h"
#include "bodytracking/core/Segmentation.h"
#include "bodytracking/core/adapters/ProxyAdapter.h"
#include "bodytracking/sources/GraphLandmarks.h"

// From the graphs' numbering into the package's own.
namespace tk::body {

/// Copies by index. A hand that times out is marked as unseen; a body stays as it was.
template <class From, class To, class Data>
class GraphLandmarkAdapter : public ProxyAdapter<From, Data, To, Data> {
public:
    using ProxyAdapter<From, Data, To, Data>::ProxyAdapter;

protected:
    void SelfUpdate(int group, const IProvider<From, Data>& from) override { this->PassthroughConversion(group, from); }
    void SelfTimeout(int group) override {
        if (std::is_same_v<To, HandLandmarks>) this->DisposeElements(group);
    }
};

using GraphHandLandmarkAdapter = GraphLandmarkAdapter<GraphHandLandmarks, HandLandmarks, Landmark>;
using GraphHandNormalizedLandmarkAdapter = GraphLandmarkAdapter<GraphHandLandmarks, HandLandmarks, NormalizedLandmark>;
using GraphPoseLandmarkAdapter = GraphLandmarkAdapter<GraphPoseLandmarks, PoseLandmarks, Landmark>;
using GraphPoseNormalizedLandmarkAdapter = GraphLandmarkAdapter<GraphPoseLandmarks, PoseLandmarks, NormalizedLandmark>;

/// Leaves out the updates in which a hand seems to have turned inside out, or to have flipped over at a stroke.
class GraphHandHolisticLandmarkAdapter : public GraphHandLandmarkAdapter {
public:
    static constexpr float PalmFlipToleranceStartValue = 50;  ///< degrees

    GraphHandHolisticLandmarkAdapter(int groupSize, Source* dataSource, bool filter,
                                     float aliveThreshold = kDefaultAliveThreshold)
        : GraphHandLandmarkAdapter(groupSize, dataSource, aliveThreshold), filterEnabled(filter), palms(groupSize) {}

private:
    struct Palm {
        Vec3 lastUp;
        float palmFlipTolerance = PalmFlipToleranceStartValue;
    };

    void SelfUpdate(int group, const Source& from) override;
    bool PassesPalmFlipCheck(int group, const Source& from);

    bool filterEnabled;
    std::vector<Palm> palms;  ///< one for each group, so that one hand is not judged by the other
};

/// Converts whichever of its two references is set.
template <class From, class To, int Groups>
class LivingGraphAdapter : public LivingProxyAdapterContainer, public LandmarkSource<To> {
public:
    LandmarkProvider<From> landmarkProvider;
    NormalizedLandmarkProvider<From> normalizedLandmarkProvider;

private:
    using WorldAdapter = GraphLandmarkAdapter<From, To, Landmark>;
    using NormalizedAdapter = GraphLandmarkAdapter<From, To, NormalizedLandmark>;

    void CreateProxyAdapters() final {
        if (auto* source = Helpers::Nullable(landmarkProvider)) {
            landmarkAdapter = CreateProxy<WorldAdapter>(Groups, source);
        }
        if (auto* source = Helpers::Nullable(normalizedLandmarkProvider)) {
            normalizedLandmarkAdapter = CreateProxy<NormalizedAdapter>(Groups, source);
        }
        this->Publish(landmarkAdapter.get(), normalizedLandmarkAdapter.get());
    }
    void DisposeProxyAdapters() final {
        if (landmarkAdapter) landmarkAdapter->DisposeAll();
        if (normalizedLandmarkAdapter) normalizedLandmarkAdapter->DisposeAll();
    }

    std::unique_ptr<WorldAdapter> landmarkAdapter;
    std::unique_ptr<NormalizedAdapter> normalizedLandmarkAdapter;
};

class LivingGraphPoseAdapter : public LivingGraphAdapter<GraphPoseLandmarks, PoseLandmarks, 1> {};
class LivingGraphHandAdapter : public LivingGraphAdapter<GraphHandLandmarks, HandLandmarks, 2> {};
/// For the hands of the pose-and-hands graph.
class LivingGraphHolisticHandAdapter : public LivingGraphAdapter<GraphHandLandmarks, HandLandmarks, 2> {};

/// Passes a mask provider on as it is.
class LivingPoseSegmentationDataAdapter : public LivingProxyAdapterContainer,
                                          public Forwarding<ISegmentationDataProvider> {
public:
    SegmentationDataProvider segmentationDataProvider;

    LivingPoseSegmentationDataAdapter() { ForwardTo(&segmentationDataProvider); }

private:
    void CreateProxyAdapters() override {}
    void DisposeProxyAdapters() override {}
};

}  // namespace tk::body
