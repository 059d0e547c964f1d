#pragma once

#include <map>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

namespace tk {

/// Something that cameras see while it is enabled and its layer is in their mask.
class Renderer : public Component {
public:
    /// May be shared with other renderers.
    MaterialPtr material = LitMaterial();
    /// Named values for this renderer alone, which win over the material's.
    std::map<std::string, float, std::less<>> propertyBlock;
    int sortingOrder = 0;
    /// Left out when it is further from the camera than this.
    float drawDistance = 1e9f;

    /// The material, copied first if anything else uses it, so that a change shows only here.
    Material& OwnMaterial();

    /// The triangles to draw for this view, in the object's own space unless InWorldSpace. May be null.
    virtual MeshPtr MeshFor(const View& view) = 0;
    virtual bool InWorldSpace() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::size_t place = 0;
};

class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;

    MeshPtr MeshFor(const View&) override { return mesh; }
};

/// A flat picture in the world, centred on its object and read by a viewer who looks along the object's +z.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Vec2 size{1, 1};
    Color color = kWhite;

    SpriteRenderer();
    MeshPtr MeshFor(const View& view) override;

private:
    MeshPtr quad = std::make_shared<Mesh>();
};

}  // namespace tk
