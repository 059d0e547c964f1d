/*
 * Handles what the kart drives through: crystals vanish with an effect, pizzas are counted on the
 * HUD, and drop-off triggers reset the count of their kind. Pizza and drop-off code reach the HUD
 * through UIManagerGame's instance and do nothing without it.
 */
#include "race/pickups/Collectibles.h"

#include "platform/physics/Collider.h"
#include "race/pickups/PlayFX.h"

namespace tk::race {

void Crystal::OnTriggerEnter(Collider& other) {
    if (!other.HasTag("kart")) return;
    if (auto* effects = other.object().Get<PlayFX>()) effects->PickUpCrystalFX();
    object().SetActive(false);
}

SceneEvent& PickUpPizza::OwnEvent() {
    if (pizzaType == PizzaTypes::ChickenPizza) return OnPickUpChickenPizza_Evnet;
    return pizzaType == PizzaTypes::PepporoniPizza ? OnPickUpPepperoniPizza_Evnet : OnPickUpVegiPizza_Evnet;
}

void PickUpPizza::OnTriggerEnter(Collider& other) {
    UIManagerGame* hud = UIManagerGame::Instance.Get();
    PlayFX* effects = other.HasTag("kart") ? other.object().Get<PlayFX>() : nullptr;
    // Empty unless the kart, its effects and the HUD are all there; the pizza then stays on the
    // track.
    const auto kind = hud && effects ? hud->KindOf(pizzaType) : std::nullopt;
    if (!kind) return;

    // With a full count the pizza still disappears, but it is not counted and its event does not
    // fire.
    if (kind->count >= UIManagerGame::kFullPizza) {
        effects->EnoughPizzaPickedUp();
        SetActive(kind->highlighter, true);
    } else {
        Play(effects->PizzaPickUpFX);
        effects->PlayRandomPizzaAnimation();
        effects->PickUpPizzaUIEffect();
        hud->UpdatePizzaUI(pizzaType);
        OwnEvent().Fire();
    }
    // The trigger is a child of the pizza, so the parent is hidden to remove the whole of it.
    SetActive(object().Parent(), false);
}

void DropOffPoints::OnTriggerEnter(Collider& other) {
    UIManagerGame* hud = UIManagerGame::Instance.Get();
    if (!hud) return;
    if (other.HasTag("DropChicken")) hud->ResetChickenPizzaCount();
    if (other.HasTag("DropPep")) hud->ResetPepPizzaCount();
    if (other.HasTag("DropVeg")) hud->ResetVegiPizzaCount();
}

}  // namespace tk::race
