#pragma once

#include "platform/math/Mat4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Overlay.h"

namespace tk {

/// A scene's sky, light and fog. Each scene starts from these defaults.
struct Environment {
    Color skyTop = Color::Hex(0x4FAFF5), skyHorizon = Color::Hex(0xD9F2FF), skyBelow = Color::Hex(0xD9F2FF);
    /// Holds "_Rotation" for the clouds.
    MaterialPtr skyMaterial = UnlitMaterial();
    /// Drawn around the camera behind everything, turned by "_Rotation".
    MeshPtr clouds;

    Vec3 toSun = Normalized(Vec3{-0.4f, 0.8f, -0.45f});
    Color sunlight{0.34f, 0.31f, 0.24f}, skylight{0.76f, 0.78f, 0.84f}, groundlight{0.70f, 0.66f, 0.68f};

    bool fog = false;
    Color fogColor = Color::Hex(0x2FA6D9);
    float fogStart = 0, fogEnd = 100;
};

/// What one camera sees.
struct View {
    Rect pixels;
    Mat4 worldToCamera, projection;
    Pose eye;
    const Environment* environment = nullptr;
};

struct DrawCall {
    MeshPtr mesh;
    const Material* material = nullptr;
    Mat4 toWorld;
    int textureIndex = 0;
    /// Among see-through surfaces the lower order is drawn first, and within one order the farther.
    int order = 0;
};

/// What a drawing library does for the platform.
class Graphics {
public:
    virtual ~Graphics() = default;

    virtual void BeginFrame(int width, int height) = 0;
    /// Starts a camera's picture with an empty depth buffer; with a colour, also fills it.
    virtual void BeginView(const View& view, const Color* fill) = 0;
    /// Fills whatever the view's opaque surfaces have left uncovered.
    virtual void DrawSky() = 0;
    virtual void DrawBackdrop(const Sprite& picture) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    virtual void DrawOverlay(const Overlay& overlay) = 0;
    virtual void EndFrame() = 0;

    /// The frame just ended.
    virtual Texture ReadFrame() = 0;
};

}  // namespace tk
