#include "platform/scene/Layer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tk {
namespace {

constexpr std::string_view kLayerNames[] = {
    "Default", "Outline", "OutlineRed", "ground", "wall",
};

}  // namespace

Layer LayerNamed(std::string_view name) {
    const auto* found = std::ranges::find(kLayerNames, name);
    if (found == std::end(kLayerNames)) throw std::invalid_argument("no layer is named " + std::string(name));
    return static_cast<Layer>(found - kLayerNames);
}

}  // namespace tk
