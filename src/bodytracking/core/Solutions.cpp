#include "bodytracking/core/Solutions.h"

namespace tk::body {
namespace {

template <class Data>
using HandProvider = IProvider<HandLandmarks, Data>;

template <class Data>
auto PickHand(HandProvider<Data>* hands, Handedness hand) {
    return std::make_unique<RemappedProvider<HandLandmarks, Data>>(hands, std::vector{std::pair(0, GroupOf(hand))});
}

template <class Data>
auto JoinHands(const ISolutionSettings& settings, HandProvider<Data>& left, HandProvider<Data>& right) {
    using Joined = ReactiveRemappedProvider<HandLandmarks, Data>;
    auto joined = std::make_unique<Joined>(settings, typename Joined::Map{{0, &left, 0}, {1, &right, 0}},
                                           typename Joined::Map{{1, &left, 0}, {0, &right, 0}});
    joined->Ready();
    return joined;
}

}  // namespace

void PoseSolution::CreateAdapters() {
    landmarkAdapter = std::make_unique<PoseLandmarkAdapter>(1, &landmarkProvider, landmarkModifiers.Get());
    normalizedLandmarkAdapter = std::make_unique<PoseNormalizedLandmarkAdapter>(1, &normalizedLandmarkProvider,
                                                                                normalizedLandmarkModifiers.Get());
    Publish(landmarkAdapter.get(), normalizedLandmarkAdapter.get());
}

void PoseSolution::ReadyAdapters() {
    if (!landmarkAdapter) return;
    landmarkAdapter->ReadyAll();
    normalizedLandmarkAdapter->ReadyAll();
}

void PoseSolution::TickAdapters() {
    if (!landmarkAdapter) return;
    landmarkAdapter->TickAll();
    normalizedLandmarkAdapter->TickAll();
}

void PoseSolution::DisposeAdapters() {
    if (!landmarkAdapter) return;
    landmarkAdapter->DisposeAll();
    normalizedLandmarkAdapter->DisposeAll();
}

void HandSolution::CreateAdapters() {
    auto* source = landmarkProvider.Provider();
    if (!source) return;
    handLandmarkRemapper = PickHand(source, handedness);
    handLandmarkAdapter = std::make_unique<HandLandmarkAdapter>(1, handLandmarkRemapper.get(), landmarkModifiers.Get());
    if (normalizedLandmarkProvider.Provider()) {
        handNormalizedLandmarkRemapper = PickHand(&normalizedLandmarkProvider, handedness);
        handNormalizedLandmarkAdapter = std::make_unique<HandNormalizedLandmarkAdapter>(
            1, handNormalizedLandmarkRemapper.get(), normalizedLandmarkModifiers.Get());
    }
    Publish(handLandmarkAdapter.get(), handNormalizedLandmarkAdapter.get());
}

void HandSolution::ReadyAdapters() {
    if (!handLandmarkAdapter) return;
    handLandmarkRemapper->Ready();
    handLandmarkAdapter->ReadyAll();
    if (!handNormalizedLandmarkAdapter) return;
    handNormalizedLandmarkRemapper->Ready();
    handNormalizedLandmarkAdapter->ReadyAll();
}

void HandSolution::TickAdapters() {
    if (handLandmarkAdapter) handLandmarkAdapter->TickAll();
    if (handNormalizedLandmarkAdapter) handNormalizedLandmarkAdapter->TickAll();
}

void HandSolution::DisposeAdapters() {
    if (!handLandmarkAdapter) return;
    handLandmarkAdapter->DisposeAll();
    handLandmarkRemapper->Dispose();
    if (!handNormalizedLandmarkAdapter) return;
    handNormalizedLandmarkAdapter->DisposeAll();
    handNormalizedLandmarkRemapper->Dispose();
}

void PairHandSolution::CreateAdapters() {
    if (!leftHandLandmarkProvider.Provider() || !rightHandLandmarkProvider.Provider()) return;
    remappedLandmarkProvider = JoinHands(*this, leftHandLandmarkProvider, rightHandLandmarkProvider);
    if (leftHandNormalizedLandmarkProvider.Provider() && rightHandNormalizedLandmarkProvider.Provider()) {
        remappedNormalizedLandmarkProvider =
            JoinHands(*this, leftHandNormalizedLandmarkProvider, rightHandNormalizedLandmarkProvider);
    }
    Publish(remappedLandmarkProvider.get(), remappedNormalizedLandmarkProvider.get());
}

void PairHandSolution::DisposeAdapters() {
    if (remappedLandmarkProvider) remappedLandmarkProvider->Dispose();
    if (remappedNormalizedLandmarkProvider) remappedNormalizedLandmarkProvider->Dispose();
}

}  // namespace tk::body
