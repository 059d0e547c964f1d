#pragma once

#include "platform/ui/Label.h"

namespace tk::race {

/// Nudges an object along the world's axes and shows where it is.
class ObjectMover : public Component {
public:
    Ref<SceneObject> targetObject;
    float moveAmount = 0.1f;
    Ref<Label> xText, yText, zText;

    void MoveXPlus() { Move(kRight); }
    void MoveXMinus() { Move(-kRight); }
    void MoveYPlus() { Move(kUp); }
    void MoveYMinus() { Move(-kUp); }
    void MoveZPlus() { Move(kForward); }
    void MoveZMinus() { Move(-kForward); }

private:
    void Start() override { Move({}); }
    void Move(Vec3 direction);
};

}  // namespace tk::race
