#pragma once

#include "bodytracking/core/Solutions.h"
#include "bodytracking/outputs/puppets/HandPuppet.h"
#include "bodytracking/outputs/puppets/PosePuppet.h"
#include "platform/scene/Scene.h"

/// The chain from a source of landmarks to the puppets. Each link is on an object of its own, and must be added after
/// the links that it reads. A source's object also gives the picture's settings.
namespace tk::scenes {

struct TrackedBody {
    SceneObject& raw;     ///< as it arrives
    SceneObject& smooth;  ///< once a frame, with its lowest point on y = 0
};

struct TrackedHands {
    SceneObject &left, &right;  ///< one hand each, smoothed
    SceneObject& pair;
};

TrackedBody TrackBody(SceneObject& source);
/// For the on-device graphs. With a body, the hands are put on its wrists.
TrackedHands TrackHands(SceneObject& source, const TrackedBody* body = nullptr);
TrackedHands TrackServerHands(SceneObject& source);

void Drive(body::PosePuppet& puppet, SceneObject& source, const TrackedBody& tracked);
void Drive(body::HandPuppet& puppet, SceneObject& source, const TrackedHands& tracked);

/// Adds a modifier, on an object of its own, to the end of a stack.
template <class Modifier, class Stack>
Modifier& AddModifier(Stack& stack) {
    SceneObject& object = stack.object().CreateChild(TypeName(typeid(Modifier)));
    stack.modifiers.emplace_back(object);
    return object.Add<Modifier>();
}

/// A solution with an empty stack for its world landmarks, which reads both kinds from `input`.
template <class Solution>
Solution& AddSolution(std::string name, SceneObject& source, SceneObject& input) {
    auto& solution = source.scene().Create(std::move(name)).Add<Solution>();
    solution.adapterSettingsProvider.Set(source);
    solution.landmarkProvider.Set(input);
    solution.normalizedLandmarkProvider.Set(input);
    solution.landmarkModifiers = solution.object().CreateChild("Modifiers").template Add<body::LandmarkModifierStack>();
    return solution;
}

}  // namespace tk::scenes
