#include "app/Backends.h"

#include "backends/freetype/FreeTypeTypeface.h"

namespace tk::app {

/// Stands in for the app's, so that the threaded tests build without the rest of the game.
void ProvideCommonBackends(Device& device) { device.Provide<Typeface>(backends::OpenTypeface()); }

}  // namespace tk::app
