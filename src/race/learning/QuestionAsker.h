#pragma once

#include "race/learning/NumberGame.h"
#include "race/learning/QuestionManager.h"

namespace tk::race {

/// Presents what the QuestionManager has filled. A trigger tagged "question" that carries a Question is asked aloud,
/// its answers are tagged "questionAnswer", and a sign tagged "recognize" says its number.
class QuestionAsker : public NumberGame {
public:
    AudioClip dontGiveUp;
    Event<const Question&> onAsked;
    Event<bool> onAnswered;  ///< with whether it was right

private:
    void OnTriggerEnter(Collider& other) override;
    void Answer(const Choice& answer);
};

}  // namespace tk::race
