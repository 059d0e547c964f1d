/*
 * Shows two ways of reading landmarks: from handlers on a provider's events, and by asking in a
 * frame callback. The event examples register in Listen, and their update handlers fetch the
 * landmark themselves, since the event passes on only a group number. The followers record a start
 * position in Start and add an offset to it each frame, so Start has to run before their frame
 * callbacks.
 */
#include "bodytracking/outputs/examples/LandmarkExamples.h"

namespace tk::body {

void PoseSolutionUseExample::Listen(const Tracked& subscriber) {
    if (landmarkProvider.Null()) return;
    landmarkProvider.OnLandmarksUpdated().Add(subscriber, [this](int group) { ReadNose(group); });
    landmarkProvider.OnLandmarksTimedOut().Add(subscriber, [this](int) { Say("Lost landmarks"); });
}

void PoseSolutionUseExample::ReadNose(int group) {
    const NormalizedLandmark& nose = normalizedLandmarkProvider.Get(group, PoseLandmarks::NOSE);
    nosePosition = nose.Position;
    nosePresence = nose.Presence;
    // Neither this check nor the next one returns, so the position is reported in every case.
    if (!landmarkProvider.Events().IsAlive(group)) Say("Landmark provide or isn't alive anymore!");
    if (nosePresence == 0) Say("The nose is no longer present!");
    Say(nosePosition);
}

void HandSolutionExampleUse::Listen(const Tracked& subscriber) {
    // Each hand is hooked on its own, so a scene may set only one of the two providers.
    if (rightHandProvider.HasInterface()) {
        rightHandProvider.OnLandmarksUpdated().Add(
            subscriber, [this](int group) { Say(nrightHandProvider.Get(group, HandLandmarks::WRIST).Position); });
        rightHandProvider.OnLandmarksTimedOut().Add(subscriber, [this](int) { Say("Right-hand stopped"); });
    }
    if (leftHandProvider.HasInterface()) {
        leftHandProvider.OnLandmarksUpdated().Add(subscriber, [this](int group) {
            // Read only to show the access; nothing uses the value.
            [[maybe_unused]] const Landmark& thumb = leftHandProvider.Get(group, HandLandmarks::THUMB1);
            Say("Left-hand update");
        });
        leftHandProvider.OnLandmarksTimedOut().Add(subscriber, [this](int) { Say("Left-hand stopped"); });
    }
}

void PoseMirrorBehaviorExample::Listen(const Tracked& subscriber) {
    landmarkProvider.OnLandmarksUpdated().Add(subscriber, [this](int group) {
        t = landmarkProvider.Get(group, target).Position;
        // With `threadSafe` off, the handler only stores the position and leaves the move to
        // Update.
        if (threadSafe && moveToLandmark) moveToLandmark->SetPosition(t);
    });
}

void PoseMirrorBehaviorExample::Update() {
    if (!threadSafe && moveToLandmark) moveToLandmark->SetPosition(t);
}

void HandMirrorBehaviorExample::Listen(const Tracked& subscriber) {
    // The group that was updated is ignored: the landmark read is that of the chosen `handedness`.
    landmarkProvider.OnLandmarksUpdated().Add(subscriber, [this](int) {
        if (moveToLandmark) moveToLandmark->SetPosition(landmarkProvider.Get(GroupOf(handedness), target).Position);
    });
}

void Example2DAvatarController::Update() {
    using enum PoseLandmarks;
    const auto at = [&](PoseLandmarks landmark) { return normalizedLandmarkProvider.Get(0, landmark); };
    const auto torso = Helpers::Average({at(LEFT_HIP), at(RIGHT_HIP), at(RIGHT_SHOULDER), at(LEFT_SHOULDER)});
    // Adding to the recorded origin rather than the current position keeps offsets from piling up.
    // With the default scalers a torso at (0.7, 0.6) gives (0.2 * -2.5, 0.1 * 1), an offset of
    // (-0.5, 0.1).
    transform().SetPosition(origin + Offset(torso));
}

void Example2DHandsController::Start() {
    // Both parents must be set, as they are used without a check.
    rightOrigin = rightHandParent->Position();
    leftOrigin = leftHandParent->Position();
}

void Example2DHandsController::Update() {
    const auto wrist = [&](Handedness hand) {
        return normalizedLandmarkProvider.Get(GroupOf(hand), HandLandmarks::WRIST);
    };
    rightHandParent->SetPosition(rightOrigin + Offset(wrist(Handedness::RIGHT)));
    leftHandParent->SetPosition(leftOrigin + Offset(wrist(Handedness::LEFT)));
}

void PoseExampleCamera::Start() {
    if (!track) return;
    ogPosition = transform().Position();
    ogTrackPosition = track->Position();
}

void PoseExampleCamera::LateUpdate() {
    // If `track` went from x = 1 to x = 1.5, an object that began at x = 4 is put at 4.5.
    if (track) transform().SetPosition(ogPosition + track->Position() - ogTrackPosition);
}

void SegmentationTextureExample::Update() {
    // Asked for again each frame, so the material follows when the image shows another texture.
    if (material && image) material->SetTexture("_MainTex", image->ShownTexture());
}

}  // namespace tk::body
