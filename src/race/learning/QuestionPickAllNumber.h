#pragma once

#include "race/learning/NumberGame.h"

namespace tk::race {

/// One row of gates in the S-turns.
struct NumbersGroup {
    Choices group = Choices(2);
};

/// In the tunnel and in the S-turns: hear a number, and drive through every "pickAll" answer that shows it. It has to
/// be enabled at the start line, where it fills both stretches.
class QuestionPickAllNumber : public NumberGame {
public:
    int maxNumberToLearn = 0;  ///< at least 2
    Choices numbersTunnel;
    std::vector<NumbersGroup> numbersTurns;
    AudioClip titleQuestion, dontGiveUp;

    int nbPick1 = 0, nbPick2 = 0;  ///< the tunnel's number and the S-turns'
    int target = 0;                ///< the one asked for now

    Event<int> onAsked;

    /// Says the number, once the question has been spoken.
    void chooseNumber();

private:
    void OnTriggerEnter(Collider& other) override;

    void FillStretches();
    void FillTunnel();
    void FillTurns();
    void Ask(const std::string& stretch);
    void Answer(const Choice& answer);

    bool isDetecting = false;  ///< the question is being spoken
};

}  // namespace tk::race
