#pragma once

#include <vector>

#include "scenes/look/Model.h"
#include "scenes/race/Circuit.h"

/// The things that the track is built from. Each stands on y = 0 and is met by a kart that drives along +z.
namespace tk::scenes {

/// Draws a cross-section of (lateral, height) points along a stretch of the track. Listed from left to right, it
/// faces up.
void Sweep(Model& model, circuit::Stretch stretch, const std::vector<Vec2>& section, Color color);

Color ColourOfGate(float distance);

/// Spans the whole road, in stripes of its colour and white.
Model ArchModel(Color color);
Model StartGateModel();
/// A sign that points right (1) or left (-1).
Model BendSignModel(float side);
/// Painted on the road.
Model RoadArrowModel(Color color);
Model BoostPadModel();
/// Its lower edge is at the origin.
Model RampModel(const circuit::Ramp& ramp);
/// Toy bricks, one lane wide.
Model BrickWallModel();
Model FuelStationModel();
/// Hangs over a puddle one and a half lanes wide.
Model ThunderCloudModel();
/// Full of egglets, who look along +x.
Model GrandstandModel();
Model CottageModel(Color roof);
Model WindmillModel();
Model BalloonModel(Color color);
Model PondModel();

/// The inside of the underwater tunnel, in place on the track.
Model SeaModel();
Model SeaLifeModel();
/// The tunnel's glass, seen from outside.
Model SeaGlassModel();

}  // namespace tk::scenes
