#pragma once

#include "minigames/drawing/CanvasPainter.h"

/// The controls around the paper. `desk` is 1280 x 720 units large.
namespace tk::scenes {

/// The four tools, and the choices of brush and stamp.
void AddDrawingTools(SceneObject& desk, minigames::CanvasPainter& painter);
void AddCrayons(SceneObject& desk, minigames::CanvasPainter& painter);
/// The buttons along the lower edge, and the panels that they open over `canvas`.
void AddDrawingPanels(SceneObject& desk, SceneObject& canvas, minigames::CanvasPainter& painter);

/// Goes back to the brush, with its button lit whichever brush it is.
void PickUpBrush(minigames::CanvasPainter& painter);

}  // namespace tk::scenes
