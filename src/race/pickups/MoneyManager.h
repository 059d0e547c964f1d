#pragma once

#include <deque>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "race/pickups/Wares.h"

namespace tk::race {

/// The purse, on the kart's sphere. Coins taken within half a second are a burst, which is counted aloud into it.
class MoneyManager : public Component {
public:
    int totalMoney = 0;
    int maxNumber = 10;  ///< counted coins do not take the purse past this

    std::vector<AudioClip> numbers;  ///< "one" upwards; a number beyond them is counted silently
    AudioClip thats1Coin, thats, coins, coinCollected, objCollected;
    Ref<AudioSource> audioSourceCoins, audioGameplay, audioNumber;
    Ref<ParticleSystem> CoinPickUpFx, boughtObject;
    Ref<Animator> kartAnimator;  ///< the mascot's

    Ref<Label> txt_Money;
    Ref<Label> nameObject;        ///< says what has just been bought
    Ref<SceneObject> noPurchase;  ///< the cross for too few coins
    Template CoinOnScreenTemplate;
    Ref<SceneObject> CoinOnScreenSpawnPoint;

    void TryToBuy(Item& item);

private:
    void Start() override { ShowPurse(); }
    void OnTriggerEnter(Collider& other) override;

    void countMoney();
    void resetCounterMoney() { nb = 0; }
    Routine CountBursts();
    Routine CountAloud(int x);
    void addCoin();
    void ShowPurse() { SetText(txt_Money, std::to_string(totalMoney)); }
    void hideCross() { SetActive(noPurchase, false); }
    void displayTxtObject();

    int nb = 0;  ///< coins of the burst that is still open
    bool isCountingCoins = false;
    std::deque<int> bursts;  ///< closed, and waiting for their turn to be counted
    RoutineHandle counting;
};

}  // namespace tk::race
