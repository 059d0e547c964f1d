#pragma once

#include <string>
#include <vector>

#include "platform/device/NamedEnum.h"
#include "platform/math/Quat.h"
#include "platform/render/Texture.h"

namespace tk {

TK_NAMED_ENUM(TrackingState, None, Limited, Tracking)

/// The printed picture that tracking looks for.
struct ReferenceImage {
    std::string name;
    TexturePtr texture;
    float printedWidth = 0;  ///< metres

    Vec2 PrintedSize() const { return texture->Size() * (printedWidth / texture->Size().x); }
};

/// A flat rectangle of the real room. Its pose's +y is its normal, and `size` lies along x and z.
struct Surface {
    Pose pose;
    Vec2 size;

    bool IsVertical() const { return std::abs((pose.rotation * kUp).y) < 0.5f; }
    bool Covers(Vec3 point) const {
        const Vec3 local = Inverse(pose) * point;
        return std::abs(local.x) <= size.x / 2 && std::abs(local.z) <= size.y / 2;
    }
};

/// What the phone knows of its surroundings, in metres and in the tracking space, which has y up.
struct ArReading {
    Pose phone;
    /// None until the picture is first seen; Limited while it is out of sight or too far off.
    TrackingState pictureState = TrackingState::None;
    Pose picture;  ///< +z out of the paper, +y towards its lower edge
    /// Those seen so far, in the order found.
    std::vector<Surface> surfaces;
};

/// A picture lying face up with its upper edge towards +z.
inline Quat FlatPicture() { return Quat::Euler(-90, 0, 0); }

}  // namespace tk
