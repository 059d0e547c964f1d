#pragma once

#include "platform/device/Device.h"

namespace tk::app {

/// Gives a device the backends that need no window, sound card, camera or socket. The game, play scripts and tests
/// all use the same ones.
void ProvideCommonBackends(Device& device);

}  // namespace tk::app
