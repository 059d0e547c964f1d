#include "spectator/tools/OutlineUtil.h"

#include "platform/render/Renderer.h"

namespace tk::spectator {

void OutlineUtil::SetLayerOnAllRenderers(SceneObject* root, std::string_view layerName, bool includeInactive,
                                         std::string_view logPrefix) {
    if (!root) return;
    const auto layer = FindLayer(layerName);
    if (!layer) return LogError("{}Layer '{}' not found!", logPrefix, layerName);
    for (MeshRenderer* renderer :
         root->GetAllInChildren<MeshRenderer>(includeInactive ? Inactive::Include : Inactive::Skip)) {
        renderer->object().SetLayer(*layer);
    }
}

}  // namespace tk::spectator
