#pragma once

#include <memory>

#include "platform/render/Typeface.h"

namespace tk::backends {

/// Andika, which is made for early readers, with colour emoji. Throws `std::runtime_error` when a font is missing.
std::unique_ptr<Typeface> OpenTypeface();

}  // namespace tk::backends
