/*
 * Gathers pointer positions from press to release and has Recognize name the stroke. Finish then
 * compares the result with the gesture that the coordinator is waiting for.
 */
#include "spectator/tools/SimpleGestureRecognizer.h"

#include "platform/input/Input.h"
#include "spectator/obstacles/RemoveObsticlesAR.h"

namespace tk::spectator {

void SimpleGestureRecognizer::Update() {
    const Input& input = Input::Current();
    const Vec2 finger = input.PointerPosition();
    if (input.PointerPressed()) {
        tracking = true;
        startPos = lastSample = finger;
        startTime = Time();
        points = {startPos};
    } else if (tracking && input.PointerReleased()) {
        tracking = false;
        // The last point is added however near it is, so that the travel is measured to where the
        // finger really lifted.
        points.push_back(finger);
        Finish();
    } else if (tracking && input.PointerHeld() && Distance(finger, lastSample) >= sampleEveryPixels) {
        points.push_back(lastSample = finger);
    }
}

void SimpleGestureRecognizer::Finish() {
    // In the order of Gesture, whose value is the index.
    constexpr const char* kLines[] = {"Tap",        "Swipe Up",     "Swipe Down",           "Swipe Right",
                                      "Swipe Left", "Circle drawn", "Gesture unrecognized."};
    const Gesture gesture = Recognize(points, Time() - startTime, Length(Device::Current().screen.Size()), *this);
    const int index = static_cast<int>(gesture);
    if (gesture != Gesture::None || logUnrecognized) Log("{}", kLines[index]);

    RemoveObsticlesAR* coordinator = RemoveObsticlesAR::Instance.Get();
    // Values below Circle are the five that obstacles ask for: an upward swipe is 1 and needs
    // GesIndex 1.
    if (gesture < Gesture::Circle && coordinator && coordinator->InZoonNow && coordinator->GesIndex == index) {
        coordinator->RemoveObsFillerFunction();
    }
}

}  // namespace tk::spectator
