#pragma once

#include <string_view>

#include "platform/scene/SceneObject.h"

namespace tk::spectator {

/// Outlines things by moving them between the layers "Default", "Outline" and "OutlineRed".
struct OutlineUtil {
    /// Moves the object of every mesh renderer at or below `root`. An unknown layer is logged after `logPrefix`.
    static void SetLayerOnAllRenderers(SceneObject* root, std::string_view layerName, bool includeInactive,
                                       std::string_view logPrefix = "[OutlineUtil] ");
};

}  // namespace tk::spectator
