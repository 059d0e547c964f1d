#pragma once

#include <memory>

#include "platform/physics/PhysicsEngine.h"

namespace tk::backends {

/// An empty physics world for one device.
std::unique_ptr<engine::World> MakeBulletWorld();

}  // namespace tk::backends
