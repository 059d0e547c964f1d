#pragma once

#include "race/pickups/UIManagerGame.h"

namespace tk::race {

/// A crystal, taken by the collider tagged "kart".
class Crystal : public Component {
    void OnTriggerEnter(Collider& other) override;
};

/// On a pizza's trigger, whose parent is the pizza. It is taken by the collider tagged "kart".
class PickUpPizza : public Component {
public:
    PizzaTypes pizzaType = PizzaTypes::ChickenPizza;
    SceneEvent OnPickUpChickenPizza_Evnet, OnPickUpPepperoniPizza_Evnet, OnPickUpVegiPizza_Evnet;

    /// The one of the three that this pizza fires when it is counted.
    SceneEvent& OwnEvent();

private:
    void OnTriggerEnter(Collider& other) override;
};

/// On the kart: delivers a full pizza at a trigger tagged "DropChicken", "DropPep" or "DropVeg".
class DropOffPoints : public Component {
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tk::race
