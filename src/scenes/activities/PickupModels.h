#pragma once

#include "race/pickups/UIManagerGame.h"
#include "scenes/look/Model.h"
#include "scenes/look/Palette.h"

/// The things to collect and to buy. Unless it says otherwise, each is centred and shows its face along -z.
namespace tk::scenes {

struct PizzaLook {
    race::PizzaTypes type;
    const char* icon;
    Color color;
    const char* video;
    const char* dropOffTag;
};

inline constexpr PizzaLook kPizzaLooks[] = {
    {race::PizzaTypes::ChickenPizza, "🍗", palette::kWood, "videos/pizza-chicken", "DropChicken"},
    {race::PizzaTypes::PepporoniPizza, "🌶", palette::kTomato, "videos/pizza-pepperoni", "DropPep"},
    {race::PizzaTypes::VeggiPizza, "🥦", palette::kLeaf, "videos/pizza-veggie", "DropVeg"},
};

/// Its long axis lies along z.
Model CrystalModel();
/// Its faces look along y, so that turning about x flips it.
Model CoinModel();
/// Two units tall, its point down.
Model PizzaSliceModel(Color topping);
/// Stands on y = 0 with its counter towards -z.
Model StallModel(Color awning);
Model TyreStackModel();

// These two stand on y = 0, as they do on the kart.
Model PennantModel();
Model ToyBalloonModel();

}  // namespace tk::scenes
