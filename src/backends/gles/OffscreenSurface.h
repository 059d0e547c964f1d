#pragma once

#include <memory>

#include "platform/render/Graphics.h"

namespace tk::backends {

/// Something to draw on where there is no display. One at a time in a process.
class OffscreenSurface {
public:
    /// Throws when OpenGL ES 3 is not to be had.
    OffscreenSurface(int width, int height, bool smoothEdges);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;

    Graphics& graphics() { return *drawing; }
    /// Returns when all that was asked for has really been drawn.
    void Finish();

private:
    void *display = nullptr, *surface = nullptr, *context = nullptr;
    std::unique_ptr<Graphics> drawing;
};

}  // namespace tk::backends
