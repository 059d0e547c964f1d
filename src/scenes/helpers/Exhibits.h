#pragma once

#include "platform/scene/Component.h"

/// The stalls of the helpers' fair. Each is built at the origin of its `stall`.
namespace tk::scenes {

void AddWindmill(SceneObject& stall);
/// A truck that sets off after a while and opens a gate each time it comes round.
void AddTruckAndGate(SceneObject& stall);
void AddBobbingToys(SceneObject& stall);
void AddPictureBlocks(SceneObject& stall);
/// Two waving hands, and a lamp for each that is lit while it is over the drum.
void AddDrummingHands(SceneObject& stall);

/// A wall that melts away when `trigger` fires, and grows back.
void AddMeltingWall(SceneObject& stall, SceneEvent& trigger);
/// A box from which a chick springs a moment after `trigger` fires.
void AddSurpriseBox(SceneObject& stall, SceneEvent& trigger);

}  // namespace tk::scenes
