#pragma once

#include <optional>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace tk {

/// Looks along its +z axis. Cameras draw in order of `depth`, the highest last. Screen points are pixels from the
/// lower left.
class Camera : public Component {
public:
    enum class Backdrop { Sky, Color, Picture, None };

    float fieldOfView = 60;  ///< vertical, degrees
    /// On a screen narrower than this (width over height) the lens widens, so that it sees as far to the sides as
    /// at this aspect and loses nothing there to a narrower phone; 0 keeps `fieldOfView` on every screen.
    float keepsWidthOf = 0;
    float nearClip = 0.1f, farClip = 1000;
    float depth = 0;
    LayerMask cullingMask = kAllLayers;
    Rect viewport{0, 0, 1, 1};  ///< shares of the screen

    Backdrop backdrop = Backdrop::Sky;
    Color backdropColor = kBlack;
    Sprite backdropPicture;  ///< stretched over the viewport

    /// Renderer 0 rims what is on the outline layers; any other draws without outlines.
    int rendererIndex = 0;
    /// A soft vignette over the finished picture.
    bool postProcessing = false;

    /// While set, each replaces the matrix that the transform and the lens would give.
    std::optional<Mat4> worldToCameraOverride, cullingOverride;

    /// Of the running cameras whose objects are tagged "MainCamera", the one that is drawn last.
    static Camera* Main();

    /// The vertical angle that the lens has on this screen, in degrees.
    float VerticalFieldOfView() const;
    Mat4 WorldToCamera() const;
    Mat4 Projection() const;
    Mat4 Culling() const { return cullingOverride.value_or(Projection() * WorldToCamera()); }
    Rect PixelRect() const;

    Ray ScreenPointToRay(Vec2 point) const;
    /// z is the distance along the camera's axis, negative behind it.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec2 point, float distance) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Width over height of its pixels.
    float Aspect() const;
};

}  // namespace tk
