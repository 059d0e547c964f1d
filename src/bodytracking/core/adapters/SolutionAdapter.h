/*
 * Updates a group by passing a copy of each source value, together with the group's last output,
 * through the linked modifier, which writes the new output. The modifier can also ask for the
 * group to be kept alive; that answer is stored per group and read when a timeout is decided.
 */
#pragma once

#include "bodytracking/core/adapters/EngineAdapter.h"
#include "bodytracking/core/modifiers/IModifier.h"

namespace tk::body {

/// Runs each frame of its source through a modifier, or copies it when there is none. A group that times out keeps
/// its last values.
template <class Identifier, class Data>
class SolutionAdapter : public EngineAdapter<Identifier, Data, Identifier, Data> {
    using Engine = EngineAdapter<Identifier, Data, Identifier, Data>;

public:
    SolutionAdapter(int groupSize, IProvider<Identifier, Data>* dataSource, IModifier<Data>* dataModifier,
                    float aliveThreshold = kDefaultAliveThreshold)
        : Engine(groupSize, dataSource, aliveThreshold), modifier(dataModifier) {}

    IModifier<Data>* DataModifier() const { return modifier.Get(); }

private:
    void SelfUpdate(int group, const IProvider<Identifier, Data>& from) override {
        // Shared by all indices of the group, so one landmark that sets it is enough to hold the
        // whole group.
        bool stayAlive = false;
        if (IModifier<Data>* modifying = DataModifier()) {
            const float deltaTime = FrameTime();
            modifying->PreCalculate(deltaTime, this->DataCount());
            for (int index = 0; index < this->DataCount(); ++index) {
                // A local copy, so that modifiers can correct the target without changing the
                // source's data.
                Data target = from.Get(group, index);
                modifying->Modify(index, this->Element(group, index), target, stayAlive, deltaTime);
            }
            modifying->PostCalculate(deltaTime);
        } else {
            this->PassthroughConversion(group, from);
        }
        // Written on every update, so a plain copy, or a modifier that sets nothing, clears an
        // earlier request.
        keepGroupAlive.SetFlag(group, stayAlive);
    }
    bool ShouldTimeout(int group) const override {
        return keepGroupAlive.IsFlagNotSet(group) && Engine::ShouldTimeout(group);
    }

    Link<IModifier<Data>> modifier;
    Flags keepGroupAlive;
};

using HandLandmarkAdapter = SolutionAdapter<HandLandmarks, Landmark>;
using HandNormalizedLandmarkAdapter = SolutionAdapter<HandLandmarks, NormalizedLandmark>;
using PoseLandmarkAdapter = SolutionAdapter<PoseLandmarks, Landmark>;
using PoseNormalizedLandmarkAdapter = SolutionAdapter<PoseLandmarks, NormalizedLandmark>;

}  // namespace tk::body
