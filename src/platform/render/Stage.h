#pragma once

#include <vector>

#include "platform/device/Device.h"
#include "platform/render/Graphics.h"
#include "platform/render/Outlines.h"

namespace tk {

class Camera;
class Renderer;

/// All that a device shows: its running cameras and renderers, and whoever paints over them.
class Stage {
public:
    static Stage& Current() { return Device::Current().Get<Stage>(); }

    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    /// Both are fired for each frame that is really drawn.
    SceneEvent onBeforeDraw;
    Event<Overlay&> onPaintOverlay;
    /// Asks for the see-through sheets on a camera's layers. Those at one place are drawn in the order added.
    Event<LayerMask, std::vector<DrawCall>&> onGatherSheets;

    /// The loaded scene's environment.
    Environment& GetEnvironment();

    /// Changes nothing that the game can read, so a run is the same whether or not it is drawn.
    void Draw(Graphics& graphics);

private:
    struct Sorted {
        DrawCall call;
        float distance;
    };

    void DrawCamera(const Camera& camera, Graphics& graphics);
    void Gather(const Camera& camera, const View& view);

    Ref<SceneObject> environmentHolder;
    Environment environment;
    Overlay overlay;
    std::vector<Sorted> opaque, seeThrough;
    std::vector<OutlinedCall> outlined;
};

inline Environment& SceneEnvironment() { return Stage::Current().GetEnvironment(); }

}  // namespace tk
