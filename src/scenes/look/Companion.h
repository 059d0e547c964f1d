#pragma once

#include "scenes/look/Ui.h"

namespace tk::scenes {

/// Where a form's panel goes so that it leaves Tobble and `Home` free, and a status line fits beneath it.
constexpr Place kFormPlace{kMiddle, {150, 26}, {820, 540}};
constexpr Place kFormStatusPlace{kMiddle, {150, -304}, {820, 92}};

/// The backdrop of a scene that is all forms: the meadow, with Tobble waving at the left of the screen.
void AddCompanion(Scene& scene);

}  // namespace tk::scenes
