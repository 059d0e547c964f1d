/*
 * Areas hand over their spawn points, and the spawner places crystals or pizzas on randomly drawn
 * ones, as many right as left. DetectPlayerInArea fills the slot of its PlayerID; a spawn for an
 * id without points is refused with a warning. A spawn goes through DrawPairs, which checks and
 * draws, and then Place, which creates and logs. The last indices used are shared by all player
 * ids, and by crystals and pizzas alike.
 */
#include "race/pickups/SpawnCrystalAndPizzasOnTrack.h"

#include "platform/physics/Collider.h"

namespace tk::race {
namespace {

constexpr int kMostDraws = 20;

}  // namespace

// A list of one gives 0 even if that is `last`; a longer list can also return `last` when all 20
// draws hit it.
int SpawnCrystalAndPizzasOnTrack::GetRandomIndex(const SpawnPoints& list, int last) {
    const int highest = static_cast<int>(list.size()) - 1;
    if (highest <= 0) return highest;
    int index = Rng().Between(0, highest);
    for (int draws = 1; draws < kMostDraws && index == last; ++draws) index = Rng().Between(0, highest);
    return index;
}

std::vector<int> SpawnCrystalAndPizzasOnTrack::GetDistinctRandomIndices(const SpawnPoints& list, int count, int last) {
    std::vector<int> candidates, drawn;
    for (int i = 0; i < std::ssize(list); ++i) {
        // With five set points, `last` 2 and a count of 6, the candidates are 0, 1, 3 and 4, so
        // four indices come back.
        if (list[i] && (i != last || list.size() == 1)) candidates.push_back(i);
    }
    while (std::ssize(drawn) < count && !candidates.empty()) {
        const auto pick = candidates.begin() + static_cast<std::ptrdiff_t>(Rng().Index(candidates.size()));
        drawn.push_back(*pick);
        candidates.erase(pick);
    }
    return drawn;
}

void SpawnCrystalAndPizzasOnTrack::SpawnLeftAndRight(int playerID) {
    auto pairs = DrawPairs(playerID, crystalsPerSide, kCrystals);
    if (!pairs) return;

    const SpawnPoints& leftPoints = pairs->points.SpawnPointsLeft;
    const Vec3 right = pairs->points.SpawnPointsRight[pairs->right.front()]->transform.Position();
    // A reference into pairs, so a redraw here changes what Place will use.
    int& left = pairs->left.front();
    for (int draws = 0; draws < kMostDraws; ++draws) {
        // At the default of 5, points 3 apart are redrawn and points exactly 5 apart are kept.
        // After 20 redraws the latest choice stands.
        if (Distance(right, leftPoints[left]->transform.Position()) >= minDistanceBetweenLeftAndRight) break;
        // An empty slot is ignored, since its position would be read on the next round and in
        // Place.
        if (const int other = GetRandomIndex(leftPoints, left); leftPoints[other]) left = other;
    }

    Place(playerID, *pairs, kCrystals, [this](const Transform& point) {
        // The pitch is fixed at -90 degrees; the other two angles come from the point.
        const Pose pose{point.Position(), Quat::Euler(-90, point.Euler().y, point.Euler().z)};
        if (CrystalTemplate) scene().Instantiate(CrystalTemplate, pose, &object());
    });
}

void SpawnCrystalAndPizzasOnTrack::SpawnPizzas(int playerID, int perSide, const Wording& wording) {
    const auto pairs = DrawPairs(playerID, perSide, wording);
    if (!pairs) return;
    Place(playerID, *pairs, wording, [this](const Transform& point) {
        const std::array kinds{&ChickenPizzaTemplate, &VegiPizzaTemplate, &PepperoniPizzaTemplate};
        if (const Template& pizza = *kinds[Rng().Index(kinds.size())])
            scene().Instantiate(pizza, point.GetPose(), &object());
    });
}

auto SpawnCrystalAndPizzasOnTrack::DrawPairs(int playerID, int perSide, const Wording& wording) const
    -> std::optional<Pairs> {
    const auto refuse = [](const std::string& warning) {
        LogWarning("{}", warning);
        return std::nullopt;
    };
    if (playerID < 0 || playerID >= std::ssize(playerSpawnPoints)) return refuse("Invalid PlayerID!");
    const PlayerSpawnPoints& points = playerSpawnPoints[playerID];
    if (points.SpawnPointsRight.empty() || points.SpawnPointsLeft.empty()) {
        return refuse(fmt::format("No spawn points on one or both sides for PlayerID {}", playerID));
    }
    if (perSide < 1) return refuse(wording.nothingToSpawn);

    // Pairs keeps a reference into playerSpawnPoints, so it must not outlive a resize of that
    // list.
    Pairs pairs{points, GetDistinctRandomIndices(points.SpawnPointsRight, perSide, lastRightIndex),
                GetDistinctRandomIndices(points.SpawnPointsLeft, perSide, lastLeftIndex)};
    // Both sides are cut to the shorter one: 6 right and 4 left give 4 pairs.
    const std::size_t count = std::min(pairs.right.size(), pairs.left.size());
    if (count == 0) return refuse(wording.notEnoughPoints);
    pairs.right.resize(count);
    pairs.left.resize(count);
    return pairs;
}

void SpawnCrystalAndPizzasOnTrack::Place(int playerID, const Pairs& pairs, const Wording& wording,
                                         const std::function<void(const Transform&)>& create) {
    for (std::size_t k = 0; k < pairs.right.size(); ++k) {
        // Overwritten pair by pair, so the next draw avoids only the points of the final pair.
        lastRightIndex = pairs.right[k];
        lastLeftIndex = pairs.left[k];
        create(pairs.points.SpawnPointsRight[lastRightIndex]->transform);
        create(pairs.points.SpawnPointsLeft[lastLeftIndex]->transform);
    }
    Log("Spawned {} {} {} (R indices: {}  L indices: {})", pairs.right.size(), wording.eachSide, playerID,
        fmt::join(pairs.right, ","), fmt::join(pairs.left, ","));
}

void DetectPlayerInArea::OnTriggerEnter(Collider& other) {
    if (!other.HasTag("kart") && !other.HasTag("RemotePlayer")) return;
    if (!spawnCrystalAndPizzasOnTrack || PlayerID < 0)
        return LogWarning("[DetectPlayerInArea] No spawner, or no player id.");

    auto& registered = spawnCrystalAndPizzasOnTrack->playerSpawnPoints;
    // PlayerID 2 on an empty list makes three slots; 0 and 1 have no points yet, and DrawPairs
    // refuses them.
    if (PlayerID >= std::ssize(registered)) registered.resize(static_cast<std::size_t>(PlayerID) + 1);
    registered[PlayerID] = {{other.object()}, RightSidePoints, LeftSidePoints};
    Log("Added Player {} at index {} | Right Points: {}, Left Points: {}", other.object().name, PlayerID,
        RightSidePoints.size(), LeftSidePoints.size());
    object().SetActive(false);
}

}  // namespace tk::race
