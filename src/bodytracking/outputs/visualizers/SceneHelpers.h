#pragma once

#include "platform/ui/Image.h"

namespace tk::body {

/// Keeps its forward axis on the camera that was the main one when it was enabled.
class SimpleLookAtCamera : public Component {
    void OnEnable() override;
    void LateUpdate() override;

    Ref<Transform> at;
};

/// Poses one hierarchy like another whose objects have the same names.
class CopyPoseHelper : public Component {
public:
    Ref<Transform> source, destination;
    bool copy = false;

    /// The editor step: copies when `copy` is set, and clears it.
    void OnValidate();
};

/// Keeps one picture on the screen the size, turn and way round of another.
class CopyScreenTransform : public Component {
public:
    Ref<RectTransform> source, destination;
    Ref<RawImage> sourceImage, destinationImage;

private:
    void LateUpdate() override;
};

}  // namespace tk::body
