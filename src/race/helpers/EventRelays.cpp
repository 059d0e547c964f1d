/*
 * Passes trigger contacts on as scene events, chosen by the tag of the other collider, so scenes
 * can react without code.
 */
#include "race/helpers/EventRelays.h"

#include "platform/physics/Collider.h"

namespace tk::race {

void OnTriggerEnterEvent::OnTriggerEnter(Collider& other) {
    if (other.HasTag(targetTag)) OnTriggerEnter_Evnet.Fire();
}

void HandController::OnTriggerStay(Collider& other) {
    if (other.HasTag("left")) OnTriggerStayLeftEvent.Fire();
    if (other.HasTag("right")) OnTriggerStayRightEvent.Fire();
}

}  // namespace tk::race
