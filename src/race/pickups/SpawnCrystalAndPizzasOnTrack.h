#pragma once

#include "platform/scene/Component.h"

namespace tk::race {

using SpawnPoints = std::vector<Ref<SceneObject>>;

struct PlayerSpawnPoints {
    std::vector<Ref<SceneObject>> Players;  ///< the kart that registered
    SpawnPoints SpawnPointsRight, SpawnPointsLeft;
};

/// Lays crystals and pizzas out in pairs, right and left, on points that an area has registered. They become its
/// children.
class SpawnCrystalAndPizzasOnTrack : public Component {
public:
    Template CrystalTemplate, ChickenPizzaTemplate, VegiPizzaTemplate, PepperoniPizzaTemplate;
    float minDistanceBetweenLeftAndRight = 5;  ///< for the first pair of crystals
    int crystalsPerSide = 1;
    int pizzasPerSideForSmallSpawn = 2, pizzasPerSideForLargeSpawn = 6;

    std::vector<PlayerSpawnPoints> playerSpawnPoints;  ///< by player id
    int lastRightIndex = -1, lastLeftIndex = -1;       ///< the next placement avoids these points

    void SpawnLeftAndRight(int playerID);
    void SpawnLeftAndRightPizza(int playerID) { SpawnPizzas(playerID, pizzasPerSideForSmallSpawn, kSmallPizzas); }
    void SpawnSixPizzasEachSide(int playerID) { SpawnPizzas(playerID, pizzasPerSideForLargeSpawn, kLargePizzas); }

    /// Tries up to 20 times for another index than `last`; -1 for an empty list.
    static int GetRandomIndex(const SpawnPoints& list, int last);
    /// As many as there are, up to `count`, and `last` only when there is no other.
    static std::vector<int> GetDistinctRandomIndices(const SpawnPoints& list, int count, int last);

private:
    /// The points drawn for one placement, pair by pair.
    struct Pairs {
        const PlayerSpawnPoints& points;
        std::vector<int> right, left;
    };

    /// What a placement says when it cannot be made, and when it has been.
    struct Wording {
        const char* nothingToSpawn;
        const char* notEnoughPoints;
        const char* eachSide;
    };
    static constexpr Wording kCrystals{"crystalsPerSide is <= 0, nothing to spawn.",
                                       "Not enough spawn points to place crystals.", "CRYSTALS each side for PlayerID"};
    static constexpr Wording kSmallPizzas{"pizzasPerSideForSmallSpawn is <= 0, nothing to spawn.",
                                          "Not enough spawn points to place pizzas.", "PIZZAS each side for PlayerID"};
    static constexpr Wording kLargePizzas{"pizzasPerSideForLargeSpawn is <= 0, nothing to spawn.",
                                          "Not enough spawn points to place pizzas.", "PIZZAS each side for PlayerID"};

    void SpawnPizzas(int playerID, int perSide, const Wording& wording);
    std::optional<Pairs> DrawPairs(int playerID, int perSide, const Wording& wording) const;
    void Place(int playerID, const Pairs& pairs, const Wording& wording,
               const std::function<void(const Transform&)>& create);
};

/// Registers its points with the spawner when a kart enters its trigger, and then hides.
class DetectPlayerInArea : public Component {
public:
    int PlayerID = 0;
    SpawnPoints RightSidePoints, LeftSidePoints;
    Ref<SpawnCrystalAndPizzasOnTrack> spawnCrystalAndPizzasOnTrack;

private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tk::race
