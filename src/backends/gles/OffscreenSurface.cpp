/*
 * Sets up OpenGL ES 3 without a window by opening a surfaceless EGL display, a pixel buffer and a
 * context, and making them current on the calling thread. The graphics object is made last,
 * because it queries the context as it is built, and is destroyed first.
 */
#include "backends/gles/OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <stdexcept>

#include "backends/gles/GlesGraphics.h"

namespace tk::backends {

OffscreenSurface::OffscreenSurface(int width, int height, bool smoothEdges) {
    // clang-format off
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                             EGL_DEPTH_SIZE, 24, EGL_SAMPLES, smoothEdges ? 4 : 0, EGL_NONE};
    // clang-format on
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // eglChooseConfig can succeed and still find nothing, so the count is checked as well.
    if (eglInitialize(display, nullptr, nullptr) && eglChooseConfig(display, wanted, &config, 1, &configs) && configs) {
        surface = eglCreatePbufferSurface(display, config, size);
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    }
    if (!context || !eglMakeCurrent(display, surface, surface, context)) {
        throw std::runtime_error("OpenGL ES 3 is not available for drawing without a window");
    }
    drawing = MakeGlesGraphics();
}

OffscreenSurface::~OffscreenSurface() {
    // Destroying the graphics deletes its programs, buffers and textures, which needs the context
    // to be current still.
    drawing.reset();
    // A context that is still current would only be marked for deletion.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
}

void OffscreenSurface::Finish() { glFinish(); }

}  // namespace tk::backends
