/*
 * Sets the animator's reaction parameters, waits, then resets them, checking again for a mascot
 * destroyed during the wait.
 */
#include "race/kart/MascotReactions.h"

namespace tk::race {

Routine tobbleReaction(Ref<Animator> mascot, int ind) {
    if (!mascot) co_return;
    mascot->SetBool("goodanswer", true);
    mascot->SetInteger("anim", ind);
    co_await Seconds(mascot->CurrentStateLength());
    if (!mascot) co_return;
    mascot->SetBool("goodanswer", false);
    mascot->SetInteger("anim", -1);
}

}  // namespace tk::race
