/*
 * Converts between world, camera and screen space, and lists the enabled cameras on the current
 * Stage. The conversions rest on WorldToCamera and Projection, which are worked out on each call
 * from the transform, the lens and the screen's size, so a resized window needs no notice here.
 */
#include "platform/render/Camera.h"

#include "platform/render/Stage.h"

namespace tk {

Camera* Camera::Main() {
    Camera* topmost = nullptr;
    for (Camera* camera : Stage::Current().cameras) {
        if (camera->object().tag == "MainCamera" && (!topmost || camera->depth > topmost->depth)) topmost = camera;
    }
    return topmost;
}

Mat4 Camera::WorldToCamera() const {
    const Pose inverse = Inverse(transform().GetPose());
    return worldToCameraOverride.value_or(Mat4::Compose(inverse.position, inverse.rotation));
}

float Camera::VerticalFieldOfView() const {
    const float aspect = Aspect();
    if (aspect >= keepsWidthOf) return fieldOfView;
    // The tangent of half the angle grows as the screen narrows: 60 degrees kept for an aspect of
    // 1 become about 98 at an aspect of 0.5.
    return 2 * std::atan(std::tan(fieldOfView * kDegToRad / 2) * keepsWidthOf / aspect) * kRadToDeg;
}

Mat4 Camera::Projection() const { return Mat4::Perspective(VerticalFieldOfView(), Aspect(), nearClip, farClip); }

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // At least one pixel each way, so that an empty viewport causes no division by zero.
    return std::max(pixels.width, 1.0f) / std::max(pixels.height, 1.0f);
}

Rect Camera::PixelRect() const {
    const Vec2 screen = Device::Current().screen.Size();
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    const Rect pixels = PixelRect();
    const float x = 2 * (point.x - pixels.x) / pixels.width - 1, y = 2 * (point.y - pixels.y) / pixels.height - 1;
    const Mat4 unproject = Inverse(Projection()), toWorld = Inverse(WorldToCamera());
    const Vec3 nearest = unproject.Project({x, y, -1}), further = unproject.Project({x, y, 0.9f});
    return {toWorld.Point(nearest), Normalized(toWorld.Vector(further - nearest))};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Rect pixels = PixelRect();
    const Vec3 seen = WorldToCamera().Point(point), projected = Projection().Project(seen);
    return {pixels.x + (projected.x + 1) / 2 * pixels.width, pixels.y + (projected.y + 1) / 2 * pixels.height, seen.z};
}

Vec3 Camera::ScreenToWorld(Vec2 point, float distance) const {
    const Ray ray = ScreenPointToRay(point);
    const Mat4 toCamera = WorldToCamera();
    // `distance` runs along the camera's axis, while the ray starts on the near plane and leans:
    // for 10, a start at 0.1 and a direction z of 0.8, it runs 9.9 / 0.8 = 12.4.
    return ray.At((distance - toCamera.Point(ray.origin).z) / toCamera.Vector(ray.direction).z);
}

void Camera::OnEnable() { Stage::Current().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Stage::Current().cameras, this); }

}  // namespace tk
