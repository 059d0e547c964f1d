#pragma once

#include "bodytracking/core/adapters/BackendAdapter.h"
#include "bodytracking/sources/GraphLandmarks.h"
#include "bodytracking/sources/server/LandmarkStream.h"

namespace tk::body {

/// The lines of one body or hand in one message.
struct StringData {
    stream::Lines lines;
};

/// Stores the landmark of each good line, as fully visible and present; the others keep their values. A body that
/// times out is marked as unseen, a hand is not.
template <class Identifier, class Data>
class RemoteGraphAdapter : public BackendAdapter<StringData, Identifier, Data> {
public:
    /// `flipX` counts only for a hand in the world.
    RemoteGraphAdapter(const ISolutionSettings& settings, Component& backend, int groupSize,
                       float aliveThreshold = kDefaultAliveThreshold, bool flipHandX = false)
        : BackendAdapter<StringData, Identifier, Data>(groupSize, backend, aliveThreshold),
          solutionSettings(settings),
          flipX(kIsPose || flipHandX) {}

private:
    static constexpr bool kIsPose = std::is_same_v<Identifier, GraphPoseLandmarks>;

    void SelfUpdate(int group, const StringData& raw) override {
        for (const std::string& line : raw.lines) {
            const auto point = stream::ParseLine(line, this->DataCount());
            if (!point) continue;
            const Vec3 position = std::is_same_v<Data, Landmark>
                                      ? WorldFromGraph(point->position, solutionSettings, flipX)
                                      : NormalizedFromGraph(point->position, false);
            this->Set(group, point->index, {position, 1, 1});
        }
    }
    void SelfTimeout(int group) override {
        if (kIsPose) this->DisposeElements(group);
    }

    const ISolutionSettings& solutionSettings;
    bool flipX;
};

using RemoteGraphHandLandmarkAdapter = RemoteGraphAdapter<GraphHandLandmarks, Landmark>;
using RemoteGraphHandNormalizedLandmarkAdapter = RemoteGraphAdapter<GraphHandLandmarks, NormalizedLandmark>;
using RemoteGraphPoseLandmarkAdapter = RemoteGraphAdapter<GraphPoseLandmarks, Landmark>;
using RemoteGraphPoseNormalizedLandmarkAdapter = RemoteGraphAdapter<GraphPoseLandmarks, NormalizedLandmark>;

}  // namespace tk::body
