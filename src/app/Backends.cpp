#include "app/Backends.h"

#include "platform/input/Input.h"

namespace tk::app {

void ProvideCommonBackends(Device& device) { device.Get<Input>(); }

}  // namespace tk::app
