#pragma once

#include <memory>

#include "platform/render/Graphics.h"

namespace tk::backends {

/// Draws with OpenGL ES 3 into the default framebuffer of the current context, which must outlive it.
std::unique_ptr<Graphics> MakeGlesGraphics();

/// True when the current context has no graphics card behind it.
bool DrawsInSoftware();

}  // namespace tk::backends
