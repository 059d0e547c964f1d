#pragma once

#include "platform/math/Color.h"
#include "scenes/body/Tracking.h"

/// The landmarks themselves, as beads on strings. They hang under the generated root, which hides a second after body
/// tracking first starts.
namespace tk::scenes {

/// Each returns the solution that carries the landmarks into the space of `place`.
body::PoseSolution& AddBodyDots(SceneObject& source, const TrackedBody& tracked, Transform& place, bool withoutHands);
body::HandSolution& AddHandDots(SceneObject& source, SceneObject& hand, Transform& place, Transform& placeInAMirror,
                                Color color);

/// Hides `thing`, the stage of the dots, while the dots are hidden, so that no empty stage is left standing.
void ShowWithTheDots(SceneObject& thing);

/// `Dots`, in the lower right corner, which shows and hides the generated root.
void AddDotsToggle(SceneObject& canvas);

}  // namespace tk::scenes
