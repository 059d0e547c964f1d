#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"

namespace tk::race {

/// A coin, tagged "money", that bobs and spins about its own x axis.
class Money : public Component {
public:
    float amplitude = 0.6f;
    float frequency = 1;  ///< radians a second
    float speed = 3;      ///< degrees a frame
    int number = 0;

    /// Shows the coin again in a moment.
    void resetMoney();
    void setNumber(int n) { number = n; }

private:
    void Start() override { startPos = transform().Position(); }
    void Update() override;

    Vec3 startPos;
};

/// Something for sale, bought by driving the kart's sphere through it.
class Item : public Component {
public:
    std::string type;     ///< "wheels" mends the kart
    Ref<Label> txtPrice;  ///< its number is the price
    Ref<ParticleSystem> shiningParticle;

    /// Hides the item, or shows it again.
    void isBought(bool b);
    int getPrice() const { return price.value_or(0); }
    bool getWasBought() const { return wasBought; }

private:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    std::optional<int> price;  ///< without one it is not for sale
    bool wasBought = false;
};

}  // namespace tk::race
