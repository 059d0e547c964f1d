#pragma once

#include <optional>
#include <vector>

#include "platform/math/Gradient.h"
#include "platform/render/Renderer.h"

namespace tk {

/// Which way a line's ribbon turns its face.
enum class LineFacing {
    Camera,   ///< toward the eye, wherever that is
    ObjectZ,  ///< along its own object's z axis, whatever the eye
};

/// A ribbon through points. A texture on its material repeats along it.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    LineFacing facing = LineFacing::Camera;
    std::vector<Color> colors{kWhite};           ///< spread evenly from the first point to the last
    std::optional<Gradient> gradient;            ///< when set, used in place of `colors`
    float startWidth = 0.05f, endWidth = 0.05f;  ///< world units
    float textureLength = 1;                     ///< world units for one repeat
    bool useWorldSpace = true;
    bool loop = false;

    LineRenderer();

    MeshPtr MeshFor(const View& view) override;
    bool InWorldSpace() const override { return true; }

private:
    Color ColorAt(float share) const;

    MeshPtr ribbon = std::make_shared<Mesh>();
};

}  // namespace tk
