/*
 * Moves mesh renderers' objects to a named layer, which is how outlines are switched.
 */
#include "spectator/tools/OutlineUtil.h"

#include "platform/render/Renderer.h"

namespace tk::spectator {

void OutlineUtil::SetLayerOnAllRenderers(SceneObject* root, std::string_view layerName, bool includeInactive) {
    if (!root) return;
    // The name is resolved before anything moves, so an unknown layer leaves each object where it
    // was.
    const auto layer = FindLayer(layerName);
    if (!layer) return LogError("[OutlineUtil] Layer '{}' not found!", layerName);
    MoveRenderers(*root, *layer, includeInactive);
}

void OutlineUtil::MoveRenderers(SceneObject& root, Layer layer, bool includeInactive) {
    for (MeshRenderer* renderer :
         root.GetAllInChildren<MeshRenderer>(includeInactive ? Inactive::Include : Inactive::Skip)) {
        renderer->object().SetLayer(layer);
    }
}

}  // namespace tk::spectator
