/*
 * Converts layer names to numbers by their position in one table; an unknown name gives nullopt or
 * an exception.
 */
#include "platform/scene/Layer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tk {
namespace {

// The order is the numbering: "ground" at index 3 is layer 3, and inserting a name shifts those
// after it.
constexpr std::string_view kLayerNames[] = {
    "Default", "Outline", "OutlineRed", "ground", "wall", "table", "picture", "dart",
};

}  // namespace

std::optional<Layer> FindLayer(std::string_view name) {
    const auto* found = std::ranges::find(kLayerNames, name);
    if (found == std::end(kLayerNames)) return std::nullopt;
    return static_cast<Layer>(found - kLayerNames);
}

Layer LayerNamed(std::string_view name) {
    if (const auto layer = FindLayer(name)) return *layer;
    throw std::invalid_argument("no layer is named " + std::string(name));
}

}  // namespace tk
