#pragma once

#include <optional>

#include "race/learning/QuestionManager.h"
#include "race/learning/QuestionPickAllNumber.h"
#include "race/learning/QuestionsManagerLevel1.h"

namespace tk::playtest {

/// The test driver's head for numbers: it knows in which lane the right answer stands.
class Pupil {
public:
    /// Makes it choose a wrong gate until the first-lap quiz has put the kart back once.
    bool errs = false;

    /// The lateral offset of the answer to steer for; none while no question is ahead.
    std::optional<float> LaneFor(const SceneObject& sphere, float distance);

private:
    Ref<race::QuestionsManagerLevel1> quiz;
};

}  // namespace tk::playtest
