/*
 * Turns coins touched on the track into a spoken count and a purse that items are paid from.
 * OnTriggerEnter tallies into nb, countMoney closes the burst into a queue, and CountBursts reads
 * the queue out one burst at a time. The purse grows in addCoin, once a number's icon has had its
 * flight time, so it lags behind the pickups. TryToBuy spends from that purse, not from coins
 * still being counted.
 */
#include "race/pickups/MoneyManager.h"

#include "platform/physics/Collider.h"
#include "race/kart/MascotReactions.h"
#include "race/learning/Choice.h"
#include "race/pickups/FlyingIcons.h"
#include "race/pickups/KartManager.h"

namespace tk::race {
namespace {

constexpr float kBurstSeconds = 0.5f;
constexpr float kSilentNumberSeconds = 0.4f;

}  // namespace

void MoneyManager::OnTriggerEnter(Collider& other) {
    if (!other.HasTag("money")) return;
    StartRoutine(tobbleReaction(kartAnimator, 0));
    if (kartAnimator) Log("animation : {}", kartAnimator->CurrentStateLength());
    if (audioSourceCoins) audioSourceCoins->PlayOneShot(coinCollected);
    if (auto* renderer = other.object().Get<MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* coin = other.object().Get<Money>()) coin->resetMoney();
    Play(CoinPickUpFx);
    ++nb;
    // Only the first coin of a burst starts the timer; later ones just raise nb. Coins at 0, 0.2
    // and 0.4 seconds close as one burst of 3 at 0.5.
    if (!std::exchange(isCountingCoins, true)) CallAfter("countMoney", kBurstSeconds, &MoneyManager::countMoney);
}

// Closing the burst and emptying the counter are one step, so that no coin can fall between the two.
void MoneyManager::countMoney() {
    nb == 1 ? Log("That's 1 coin") : Log("That's {} coins", nb);
    bursts.push_back(nb);
    resetCounterMoney();
    isCountingCoins = false;
    // CountBursts also takes bursts that are queued while it speaks, so no second routine is
    // started while this handle is set.
    if (!counting) counting = StartRoutine(CountBursts());
}

Routine MoneyManager::CountBursts() {
    while (!bursts.empty()) {
        Routine burst = CountAloud(bursts.front());
        bursts.pop_front();
        co_await burst;
    }
}

Routine MoneyManager::CountAloud(int x) {
    if (x == 1) {
        co_await Seconds(PlayOn(audioGameplay, thats1Coin));
    } else {
        const AudioClip total = ForNumber(numbers, x);
        co_await Seconds(PlayOn(audioGameplay, thats));
        co_await Seconds(PlayOn(audioNumber, total));
        co_await Seconds(PlayOn(audioGameplay, coins));
    }
    for (int i = 1; i <= x; ++i) {
        Log("coin : {}", x);
        const AudioClip number = ForNumber(numbers, i);
        // Without a clip the loop still waits 0.4 seconds, so the icons stay spaced out.
        const float seconds = number ? PlayOn(audioNumber, number) : kSilentNumberSeconds;
        CallAfter("addCoin", kIconFlightSeconds, &MoneyManager::addCoin);
        LaunchIcon(CoinOnScreenTemplate, CoinOnScreenSpawnPoint);
        co_await Seconds(seconds);
    }
}

void MoneyManager::addCoin() {
    // With 9 in the purse and a maxNumber of 10, a burst of 3 still sends three icons but ends at
    // 10.
    if (totalMoney < maxNumber) ++totalMoney;
    ShowPurse();
}

void MoneyManager::TryToBuy(Item& item) {
    // A purse equal to the price is enough.
    if (totalMoney < item.getPrice()) {
        Log("purchase failed");
        SetActive(noPurchase, true);
        return CallAfter("hideCross", 0.5f, &MoneyManager::hideCross);
    }
    Log("purchase done");
    item.isBought(true);
    PlayOn(audioSourceCoins, objCollected);
    totalMoney -= item.getPrice();
    ShowPurse();
    Play(boughtObject);
    SetText(nameObject, item.type);
    if (nameObject) nameObject->object().SetActive(true);
    CallAfter("displayTxtObject", 0.75f, &MoneyManager::displayTxtObject);
    if (auto* kart = scene().Find<KartManager>()) kart->addPieceCollected(item.type);
    Log("objects : {}", item.object().name);

    item.CallAfter("respawn", 1, [&item] {
        item.isBought(false);
        Log("objects respawn {}", item.object().name);
    });
}

void MoneyManager::displayTxtObject() {
    if (nameObject) nameObject->object().SetActive(false);
}

}  // namespace tk::race
