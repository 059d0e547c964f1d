#include "bodytracking/sources/GraphAdapters.h"

namespace tk::body {

void GraphHandHolisticLandmarkAdapter::SelfUpdate(int group, const Source& from) {
    if (!filterEnabled || PassesPalmFlipCheck(group, from)) PassthroughConversion(group, from);
}

bool GraphHandHolisticLandmarkAdapter::PassesPalmFlipCheck(int group, const Source& from) {
    using enum GraphHandLandmarks;
    const auto at = [&](GraphHandLandmarks landmark) { return from.Get(group, landmark).Position; };
    const Vec3 normal = Helpers::CalculateNormal(at(WRIST), at(INDEX1), at(RING1));
    const Vec3 back = group == GroupOf(Handedness::LEFT) ? -normal : normal;
    if (!IsFinite(back)) return false;
    for (const GraphHandLandmarks joint : {PINKY2, RING2}) {
        if (Dot(back, Normalized(at(joint) - at(WRIST))) > 0.01f) return false;
    }

    Palm& palm = palms[group];
    const float turn = std::acos(Clamp(Dot(back, std::exchange(palm.lastUp, back)), -1, 1)) * kRadToDeg;
    const bool passes = turn <= palm.palmFlipTolerance;
    palm.palmFlipTolerance = passes ? PalmFlipToleranceStartValue : palm.palmFlipTolerance + 10;
    return passes;
}

}  // namespace tk::body
