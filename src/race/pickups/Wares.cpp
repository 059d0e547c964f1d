/*
 * Coins show themselves again by timer after being taken, and items offer themselves to the purse
 * when touched. MoneyManager decides on the purchase and calls back into isBought.
 */
#include "race/pickups/Wares.h"

#include "platform/device/Parse.h"
#include "platform/physics/Collider.h"
#include "race/pickups/MoneyManager.h"

namespace tk::race {

void Money::resetMoney() {
    CallAfter("showMoney", 1.5f, [this] {
        if (auto* renderer = object().Get<MeshRenderer>()) renderer->SetEnabled(true);
        Log("money back");
    });
}

void Money::Update() {
    transform().Rotate({speed, 0, 0});
    // Computed from startPos each frame, so the bobbing does not drift.
    transform().SetPosition(startPos + kUp * (amplitude * std::sin(Time() * frequency)));
}

void Item::Start() {
    if (txtPrice) price = ParseNumber<int>(txtPrice->text);
    if (!price) LogError("[Item] The price of {} is no number.", object().name);
}

void Item::isBought(bool b) {
    wasBought = b;
    object().SetActive(!b);
    if (txtPrice) txtPrice->object().SetActive(!b);
    if (shiningParticle) shiningParticle->object().SetActive(!b);
}

void Item::OnTriggerEnter(Collider& other) {
    // This tests whether a price is present, so an item priced 0 can still be sold.
    if (!other.HasTag("Untagged") || !price) return;
    Log("try {}", other.object().name);
    if (auto* purse = scene().Find<MoneyManager>()) purse->TryToBuy(*this);
}

}  // namespace tk::race
