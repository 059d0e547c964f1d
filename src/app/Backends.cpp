/*
 * Registers the FreeType, Bullet and Theora implementations under the interface types Typeface,
 * engine::World and VideoCodec, so code that asks the device for them need not name a library.
 */
#include "app/Backends.h"

#include "backends/bullet/BulletPhysics.h"
#include "backends/freetype/FreeTypeTypeface.h"
#include "backends/theora/TheoraCodec.h"
#include "platform/input/Input.h"

namespace tk::app {

void ProvideCommonBackends(Device& device) {
    device.Get<Input>();
    device.Provide<Typeface>(backends::OpenTypeface());
    device.Provide<engine::World>(backends::MakeBulletWorld());
    device.Provide<VideoCodec>(std::make_shared<backends::TheoraCodec>());
}

}  // namespace tk::app
