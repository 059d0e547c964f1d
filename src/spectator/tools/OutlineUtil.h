#pragma once

#include <string_view>

#include "platform/scene/SceneObject.h"

namespace tk::spectator {

/// Outlines things by moving them between the layers "Default", "Outline" and "OutlineRed".
struct OutlineUtil {
    /// Moves the object of every mesh renderer at or below `root`, and logs an unknown layer.
    static void SetLayerOnAllRenderers(SceneObject* root, std::string_view layerName, bool includeInactive);
    static void MoveRenderers(SceneObject& root, Layer layer, bool includeInactive);
};

}  // namespace tk::spectator
