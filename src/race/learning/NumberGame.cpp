/*
 * Dresses answers with a number's sound and picture and celebrates right ones; numbers beyond the
 * lists get empty entries from ForNumber.
 */
#include "race/learning/NumberGame.h"

#include "race/kart/MascotReactions.h"

namespace tk::race {

void NumberGame::Show(const Ref<Choice>& choice, int n, bool asPicture) const {
    if (!choice) return;
    choice->setChoice(n, asPicture);
    choice->setAudio(ForNumber(numbers, n));
    if (asPicture) choice->setImage(ForNumber(numbersQuantity, n));
}

void NumberGame::Praise(const Choice& answer) {
    PlayOn(audioGameplay, woohoo);
    PlayOn(audioNumbers, ForNumber(numbers, answer.number));
    Play(happy);
    // Draws from 1 up, so reaction 0 never comes from here.
    StartRoutine(tobbleReaction(kartAnimator, Rng().Between(1, 3)));
}

}  // namespace tk::race
