#pragma once

#include "bodytracking/core/AdapterContainers.h"
#include "bodytracking/core/adapters/RemappedProvider.h"
#include "bodytracking/core/adapters/SolutionAdapter.h"
#include "bodytracking/core/modifiers/ModifierStack.h"

namespace tk::body {

/// Republishes a body once a frame, through the modifier stacks that are set.
class PoseSolution : public SolutionBase, public LandmarkSource<PoseLandmarks> {
public:
    LandmarkProvider<PoseLandmarks> landmarkProvider;
    Ref<LandmarkModifierStack> landmarkModifiers;
    NormalizedLandmarkProvider<PoseLandmarks> normalizedLandmarkProvider;
    Ref<NormalizedLandmarkModifierStack> normalizedLandmarkModifiers;

private:
    void CreateAdapters() override;
    void ReadyAdapters() override;
    void TickAdapters() override;
    void DisposeAdapters() override;

    std::unique_ptr<PoseLandmarkAdapter> landmarkAdapter;
    std::unique_ptr<PoseNormalizedLandmarkAdapter> normalizedLandmarkAdapter;
};

/// Republishes one hand of a two-hand source as its only group. The source must wake first.
class HandSolution : public SolutionBase, public LandmarkSource<HandLandmarks> {
public:
    LandmarkProvider<HandLandmarks> landmarkProvider;
    Ref<LandmarkModifierStack> landmarkModifiers;
    NormalizedLandmarkProvider<HandLandmarks> normalizedLandmarkProvider;
    Ref<NormalizedLandmarkModifierStack> normalizedLandmarkModifiers;
    Handedness handedness = Handedness::LEFT;

private:
    void CreateAdapters() override;
    void ReadyAdapters() override;
    void TickAdapters() override;
    void DisposeAdapters() override;

    std::unique_ptr<RemappedProvider<HandLandmarks, Landmark>> handLandmarkRemapper;
    std::unique_ptr<HandLandmarkAdapter> handLandmarkAdapter;
    std::unique_ptr<RemappedProvider<HandLandmarks, NormalizedLandmark>> handNormalizedLandmarkRemapper;
    std::unique_ptr<HandNormalizedLandmarkAdapter> handNormalizedLandmarkAdapter;
};

/// Joins two one-hand providers into the groups LEFT and RIGHT, exchanged while the picture is mirrored.
class PairHandSolution : public DerivativeSolution, public LandmarkSource<HandLandmarks> {
public:
    LandmarkProvider<HandLandmarks> leftHandLandmarkProvider, rightHandLandmarkProvider;
    NormalizedLandmarkProvider<HandLandmarks> leftHandNormalizedLandmarkProvider, rightHandNormalizedLandmarkProvider;

private:
    void CreateAdapters() override;
    void DisposeAdapters() override;

    std::unique_ptr<ReactiveRemappedProvider<HandLandmarks, Landmark>> remappedLandmarkProvider;
    std::unique_ptr<ReactiveRemappedProvider<HandLandmarks, NormalizedLandmark>> remappedNormalizedLandmarkProvider;
};

}  // namespace tk::body
