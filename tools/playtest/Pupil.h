#pragma once

#include <optional>

#include "race/learning/QuestionManager.h"
#include "race/learning/QuestionPickAllNumber.h"
#include "race/learning/QuestionsManagerLevel1.h"
#include "scenes/race/Circuit.h"

namespace tk::playtest {

/// The test driver's head for numbers: it knows in which lane the right answer stands, and likes coins and new wheels.
class Pupil {
public:
    /// Makes it choose a wrong gate until the first-lap quiz has put the kart back once.
    bool errs = false;

    /// The nearest place to steer for; none while there is nothing of the kind ahead.
    std::optional<scenes::circuit::Spot> NextGoal(const SceneObject& sphere, float distance);

private:
    void LookAround(const SceneObject& sphere);

    Ref<race::QuestionsManagerLevel1> quiz;
    std::vector<Ref<SceneObject>> treats;
};

}  // namespace tk::playtest
