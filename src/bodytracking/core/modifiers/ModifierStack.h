#pragma once

#include <vector>

#include "bodytracking/core/InterfaceProvider.h"
#include "bodytracking/core/modifiers/IModifier.h"

namespace tk::body {

/// A modifier component for the listed kinds of data.
template <class... Data>
class Modifier : public Component, public IModifier<Data>... {
public:
    bool enable = true;

    bool Enabled() const override { return enable; }
    void PreCalculate(float /*deltaTime*/, int /*dataCount*/) override {}
    void PostCalculate(float /*deltaTime*/) override {}
};

/// Runs its modifiers in order, each seeing what the earlier ones wrote. Switched off, it leaves the output where it
/// is. Whether a modifier's own switch matters is up to that modifier.
template <class Data>
class ModifierStack : public Modifier<Data> {
public:
    std::vector<InterfaceProvider<IModifier<Data>>> modifiers;

    void PreCalculate(float deltaTime, int dataCount) override {
        ForEach([&](auto& modifier) { modifier.PreCalculate(deltaTime, dataCount); });
    }
    void Modify(int dataIndex, Data& current, Data& target, bool& stayAlive, float deltaTime) override {
        ForEach([&](auto& modifier) { modifier.Modify(dataIndex, current, target, stayAlive, deltaTime); });
    }
    void PostCalculate(float deltaTime) override {
        ForEach([&](auto& modifier) { modifier.PostCalculate(deltaTime); });
    }

private:
    void ForEach(auto call) {
        if (!this->enable) return;
        for (const auto& reference : modifiers) {
            if (IModifier<Data>* modifier = reference.Provider()) call(*modifier);
        }
    }
};

using LandmarkModifierStack = ModifierStack<Landmark>;
using NormalizedLandmarkModifierStack = ModifierStack<NormalizedLandmark>;

}  // namespace tk::body
