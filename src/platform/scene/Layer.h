#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tk {

/// A number from 0 ("Default") to 31. Cameras and ray casts choose objects by a mask of layers.
using Layer = int;
using LayerMask = std::uint32_t;

constexpr LayerMask kAllLayers = ~LayerMask{0};

std::optional<Layer> FindLayer(std::string_view name);
/// Throws for a name that is not in the table of Layer.cpp.
Layer LayerNamed(std::string_view name);

constexpr LayerMask MaskOf(Layer layer) { return LayerMask{1} << layer; }
inline LayerMask MaskOf(std::string_view name) { return MaskOf(LayerNamed(name)); }

}  // namespace tk
