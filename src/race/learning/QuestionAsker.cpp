/*
 * Turns trigger contacts into speech, effects and events. A question's clips go to the Moving
 * component on the same object, then onAsked fires. An answer is judged by its stored flag, not
 * its number, and onAnswered fires after the praise or consolation has begun.
 */
#include "race/learning/QuestionAsker.h"

#include "platform/physics/Collider.h"
#include "race/track/Moving.h"

namespace tk::race {

void QuestionAsker::OnTriggerEnter(Collider& other) {
    if (const auto* question = other.object().Get<Question>(); question && other.HasTag("question")) {
        if (auto* race = object().Get<Moving>())
            race->StartRoutine(race->CreateAudioQuestion(question->getAudioClip()));
        onAsked.Fire(*question);
    }
    // Null for unreadable numerals, so both branches below skip them.
    const Choice* choice = Choice::Of(other);
    if (choice && other.HasTag("questionAnswer")) Answer(*choice);
    if (choice && other.HasTag("recognize")) {
        PlayOn(audioNumbers, choice->audio);
        Play(explosion);
    }
}

void QuestionAsker::Answer(const Choice& answer) {
    Log("question answered {}", answer.getCorrectAnswer() ? "rightly" : "wrongly");
    if (answer.getCorrectAnswer()) {
        Praise(answer);
    } else {
        Play(sad);
        PlayOn(audioGameplay, dontGiveUp);
    }
    onAnswered.Fire(answer.getCorrectAnswer());
}

}  // namespace tk::race
