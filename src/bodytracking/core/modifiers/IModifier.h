#pragma once

#include "bodytracking/core/Landmark.h"
#include "bodytracking/core/Link.h"

namespace tk::body {

class Segmentation;

/// Changes data on its way through a solution. For each update of a group the caller runs PreCalculate, then Modify
/// for every index in order, then PostCalculate.
template <class Data>
class IModifier : public Linkable {
public:
    virtual bool Enabled() const = 0;
    virtual void PreCalculate(float deltaTime, int dataCount) = 0;
    /// `current` is the caller's last output and becomes its next. `target` is the source's value: a modifier that
    /// only corrects it leaves the output to a later one. Setting `stayAlive` keeps the group from timing out.
    virtual void Modify(int dataIndex, Data& current, Data& target, bool& stayAlive, float deltaTime) = 0;
    virtual void PostCalculate(float deltaTime) = 0;
};

using ILandmarkModifier = IModifier<Landmark>;
using INormalizedLandmarkModifier = IModifier<NormalizedLandmark>;
using ISegmentationFrameModifier = IModifier<Segmentation>;

}  // namespace tk::body
