#pragma once

#include "bodytracking/core/InterfaceProvider.h"
#include "bodytracking/outputs/examples/Example.h"
#include "platform/ui/Image.h"

// How game code reads landmarks: when a provider updates, or simply once a frame.
namespace tk::body {

/// Reports where the nose is in the picture.
class PoseSolutionUseExample : public Example {
public:
    LandmarkProvider<PoseLandmarks> landmarkProvider;
    NormalizedLandmarkProvider<PoseLandmarks> normalizedLandmarkProvider;
    Vec3 nosePosition;
    float nosePresence = 0;

private:
    void Listen(const Tracked& subscriber) override;
    void ReadNose(int group);
};

/// Reports each hand's updates and time-outs.
class HandSolutionExampleUse : public Example {
public:
    LandmarkProvider<HandLandmarks> leftHandProvider, rightHandProvider;
    NormalizedLandmarkProvider<HandLandmarks> nrightHandProvider;

private:
    void Listen(const Tracked& subscriber) override;
};

class MoveToPoseLandmarkExample : public Component {
public:
    PoseLandmarks landmark = PoseLandmarks::NOSE;
    LandmarkProvider<PoseLandmarks> poseProvider;
    Ref<Transform> move;

private:
    void Update() override { move->SetPosition(poseProvider.Get(0, landmark).Position); }
};

class PoseMirrorBehaviorExample : public Example {
public:
    LandmarkProvider<PoseLandmarks> landmarkProvider;
    PoseLandmarks target = PoseLandmarks::NOSE;
    Ref<Transform> moveToLandmark;
    bool threadSafe = true;  ///< moves within the update; otherwise in its own frame callback

private:
    void Listen(const Tracked& subscriber) override;
    void Update() override;

    Vec3 t;
};

class HandMirrorBehaviorExample : public Example {
public:
    LandmarkProvider<HandLandmarks> landmarkProvider;
    Handedness handedness = Handedness::LEFT;
    HandLandmarks target = HandLandmarks::WRIST;
    Ref<Transform> moveToLandmark;

private:
    void Listen(const Tracked& subscriber) override;
};

/// Turns a place in the picture into an offset in the world's x-y plane.
class PictureFollower : public Component {
public:
    float multiplier = 1, scalerX = -2.5f, scalerY = 1;

protected:
    Vec3 Offset(const NormalizedLandmark& seen) const {
        return Vec3{(seen.Position.x - 0.5f) * scalerX, (seen.Position.y - 0.5f) * scalerY, 0} * multiplier;
    }
};

/// Moves with the middle of the torso.
class Example2DAvatarController : public PictureFollower {
public:
    NormalizedLandmarkProvider<PoseLandmarks> normalizedLandmarkProvider;

private:
    void Start() override { origin = transform().Position(); }
    void Update() override;

    Vec3 origin;
};

/// Moves two objects with the wrists.
class Example2DHandsController : public PictureFollower {
public:
    NormalizedLandmarkProvider<HandLandmarks> normalizedLandmarkProvider;
    Ref<Transform> rightHandParent, leftHandParent;

private:
    void Start() override;
    void Update() override;

    Vec3 rightOrigin, leftOrigin;
};

/// Moves as far as `track` has moved since the start.
class PoseExampleCamera : public Component {
public:
    Ref<Transform> track;

private:
    void Start() override;
    void LateUpdate() override;

    Vec3 ogPosition, ogTrackPosition;
};

/// Hands the mask that an image shows to a material.
class SegmentationTextureExample : public Component {
public:
    Ref<RawImage> image;
    MaterialPtr material;

private:
    void Update() override;
};

}  // namespace tk::body
