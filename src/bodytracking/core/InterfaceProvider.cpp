/*
 * Logs the error for a reference that finds no interface, naming the object only when there is
 * one, since it may be null.
 */
#include "bodytracking/core/InterfaceProvider.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {

void LogMissingInterface(const std::type_info& interface, const SceneObject* object) {
    Logger::LogError(
        fmt::format("Failed to get {}{}. The provider gameobject was null or does not impliment this interface...",
                    TypeName(interface), object ? " on " + object->name : ""));
}

}  // namespace tk::body
