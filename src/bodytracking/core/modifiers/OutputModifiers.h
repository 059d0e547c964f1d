#pragma once

#include <vector>

#include "bodytracking/core/Segmentation.h"
#include "bodytracking/core/modifiers/ModifierStack.h"
#include "bodytracking/core/modifiers/OneEuroFilter.h"

// These move the output towards the target.
namespace tk::body {

/// Copies the target, whatever `enable` says.
class Passthrough : public Modifier<Landmark, NormalizedLandmark, Segmentation> {
public:
    void Modify(int, Landmark& current, Landmark& target, bool&, float) override { current = target; }
    void Modify(int, NormalizedLandmark& current, NormalizedLandmark& target, bool&, float) override {
        current = target;
    }
    void Modify(int, Segmentation& current, Segmentation& target, bool&, float) override {
        if (current.Initialized() && target.Initialized()) current.Write(target);
    }
};

/// Covers a share of the remaining way each frame.
class SimpleSmooth : public Modifier<Landmark, NormalizedLandmark> {
public:
    bool waitBeforeTimeout = true;  ///< keeps a world group alive until its landmarks have arrived
    float speed = 10;               ///< per second
    float occlusionMeasuresSpeed = 30;

    void Modify(int, Landmark& current, Landmark& target, bool& stayAlive, float deltaTime) override;
    void Modify(int, NormalizedLandmark& current, NormalizedLandmark& target, bool&, float deltaTime) override;

private:
    void Approach(auto& current, const auto& target, float deltaTime) const;
};

/// Smooths with 1-euro filters, whatever `enable` says. It remembers one group of one adapter for each kind of data.
class EuroSmooth : public Modifier<Landmark, NormalizedLandmark> {
public:
    float positionFrequency = 60;
    float occlusionMeasuresFrequency = 15;

    void PreCalculate(float /*deltaTime*/, int dataCount) override { Reserve(dataCount); }
    void Modify(int dataIndex, Landmark& current, Landmark& target, bool&, float deltaTime) override;
    void Modify(int dataIndex, NormalizedLandmark& current, NormalizedLandmark& target, bool&,
                float deltaTime) override;

private:
    void Reserve(int count);

    std::vector<OneEuroFilterVector3> positionFilters, normalizedPositionFilters;
    std::vector<OneEuroFilterFloat> presenceFilters, visibilityFilters;
    std::vector<OneEuroFilterFloat> normalizedPresenceFilters, normalizedVisibilityFilters;
};

}  // namespace tk::body
