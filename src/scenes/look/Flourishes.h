#pragma once

#include "platform/ui/Control.h"

/// Small movements that make things on a canvas feel alive. They change only what is drawn, never the layout.
namespace tk::scenes {

/// Springs to full size each time its object is shown.
class PopIn : public Component {
public:
    float seconds = 0.25f;
    float startScale = 0.7f;

private:
    void OnEnable() override;
    Routine Grow();
};

/// Swells and shrinks for ever, to draw the eye.
class Pulse : public Component {
public:
    float amount = 0.06f;
    float beatsPerSecond = 1.2f;

private:
    void Update() override;
};

/// Clicks and squashes while the control on its object is held, and wobbles back when it is let go.
class Squash : public Component {
private:
    void Awake() override;
    void OnDisable() override;
    void Press();
    Routine Wobble();
    void Show(float squash);

    RoutineHandle wobble;
};

}  // namespace tk::scenes
