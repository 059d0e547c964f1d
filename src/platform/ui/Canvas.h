#pragma once

#include <vector>

#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace tk {

class Camera;

/// Draws the graphics below its object while it is enabled. A canvas below another is a canvas of its own.
///
/// On the screen it is at least 1280 x 720 units large, and grows in one direction to the screen's proportions. In
/// the world it lies in its object's x-y plane, for a viewer who looks along +z, and takes no touches.
class Canvas : public Component {
public:
    enum class Space { Screen, World };
    static constexpr Vec2 kReferenceSize{1280, 720};

    explicit Canvas(Space where = Space::Screen) : space(where) {}

    const Space space;
    /// Higher is drawn later and touched first. Among equals, the one made later.
    int sortOrder = 0;
    /// In the world: not hidden by what stands in front of it.
    bool onTop = false;
    /// In the world: when set, the canvas stands `planeDistance` before this camera and fills its view, keeping its
    /// own height in units.
    Ref<Camera> facedCamera;
    float planeDistance = 10;

    /// Fits a screen canvas to the screen, and every shown rectangle into its parent. Runs each frame.
    void Arrange();

    void Paint(Overlay& overlay) const;
    /// The same triangles as meshes in the world.
    void AddDrawCalls(std::vector<DrawCall>& calls);
    /// The topmost object here that handles or blocks a touch at that pixel.
    SceneObject* ObjectAt(Vec2 screenPoint) const;

private:
    friend class Interface;
    struct Sheet {
        MeshPtr mesh = std::make_shared<Mesh>();
        Material material;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void ArrangeBelow(SceneObject& parent, const Rect& parentRect);

    int wakeOrder = 0;
    std::vector<Sheet> sheets;
};

}  // namespace tk
