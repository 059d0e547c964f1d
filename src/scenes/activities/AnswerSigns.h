#pragma once

#include "race/learning/Choice.h"

namespace tk::scenes {

/// Entry n - 1 shows n apples, laid out like the pips of a die. `most` is at most 6.
std::vector<Sprite> ApplePictures(int most);

/// Three gates side by side, each with its board overhead. A kart cannot pass without meeting one of them.
race::Choices AddGateRow(SceneObject& parent, const std::string& tag, float distance, Color color);

/// A round answer that floats on the road, and pops for a while when the kart meets it.
race::Choice& AddAnswerBubble(SceneObject& parent, const std::string& tag, float distance, float lateral, Color color);

}  // namespace tk::scenes
