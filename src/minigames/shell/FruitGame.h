#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace tk::minigames {

/// A fruit that turns black when it is tapped.
class Fruit : public Component {
public:
    bool isSelected = false;
    SceneEvent onClicked;

    void getClicked();
    bool getSelected() const { return isSelected; }
};

/// Makes the fruits jump one after another, and counts the taps that hit one.
class cubesFalling : public Component {
public:
    std::vector<Ref<SceneObject>> fruits;  ///< Each with a RigidBody and a Fruit.
    int score = 0;
    bool gameFinished = true;  ///< Stays false once any check has found an unmarked fruit.

    Routine playGame();
    void respawnFruits();
    bool isGameFinished();

private:
    void Start() override { StartRoutine(playGame()); }
    void Update() override;
};

}  // namespace tk::minigames
