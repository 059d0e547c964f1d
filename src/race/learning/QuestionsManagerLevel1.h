#pragma once

#include "race/learning/NumberGame.h"

namespace tk::race {

/// The two rows of gates in one quiz zone.
struct QuestionGroup {
    Choices choices = Choices(3);
    Choices answers = Choices(3);
};

/// The first quiz: drive through any "target" and hear its number, then through the one of the "answers" that shows
/// the same number in the other way. A wrong answer puts the kart back at the zone's start.
class QuestionsManagerLevel1 : public NumberGame {
public:
    int maxNumberToLearn = 3;
    std::vector<QuestionGroup> questions;  ///< choices are numerals, answers are pictures
    std::vector<QuestionGroup> lastZone;   ///< the other way round

    // Entry n - 1 is for the zone whose "startQuestionZone" trigger is named n.
    std::vector<Vec3> spawnPoints;
    std::vector<int> rotation;  ///< yaw, in degrees

    int goodAnswer = 0;  ///< the number to find
    int spawn = 0;       ///< the zone that the kart is in

    Event<const Choice&> onTargetChosen;
    Event<bool> onAnswered;  ///< with whether it was right

private:
    void OnTriggerEnter(Collider& other) override;

    void AssignNumbers();
    void Fill(const QuestionGroup& group, bool choicesArePictures);
    void EnterZone(const std::string& name);
    void ChooseTarget(const Choice& target);
    void Answer(const Choice& answer);
    Routine PutBack(int zone);

    RoutineHandle puttingBack;
};

}  // namespace tk::race
