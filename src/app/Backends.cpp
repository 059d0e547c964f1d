#include "app/Backends.h"

#include "backends/bullet/BulletPhysics.h"
#include "backends/freetype/FreeTypeTypeface.h"
#include "platform/input/Input.h"

namespace tk::app {

void ProvideCommonBackends(Device& device) {
    device.Get<Input>();
    device.Provide<Typeface>(backends::OpenTypeface());
    device.Provide<engine::World>(backends::MakeBulletWorld());
}

}  // namespace tk::app
