#pragma once

#include "platform/scene/Scene.h"

namespace tk::scenes {

/// The choice between the scenes below.
void BuildBody(Scene& scene);

void BuildPoseCamera(Scene& scene);
void BuildHandsCamera(Scene& scene);
void BuildPoseAndHandsCamera(Scene& scene);
void BuildPoseServer(Scene& scene);
void BuildHandsServer(Scene& scene);
void BuildBodyExamples(Scene& scene);

}  // namespace tk::scenes
