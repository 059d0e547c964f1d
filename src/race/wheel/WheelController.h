#pragma once

#include "platform/physics/Collider.h"

namespace tk::race {

/// A trigger that fires, at every physics step, while both the "left" and the "right" hand are inside it.
class WheelController : public Component {
public:
    SceneEvent OnTriggerStayEvent;
    SceneEvent OnTriggerExitEvent;  ///< For the scene to fire; the zone itself never does.

private:
    void OnTriggerEnter(Collider& other) override { Note(other, true); }
    void OnTriggerExit(Collider& other) override { Note(other, false); }
    void OnTriggerStay(Collider&) override {
        if (leftInside && rightInside) OnTriggerStayEvent.Fire();
    }
    void Note(const Collider& hand, bool inside) {
        if (hand.HasTag("left")) leftInside = inside;
        if (hand.HasTag("right")) rightInside = inside;
    }

    bool leftInside = false, rightInside = false;
};

}  // namespace tk::race
