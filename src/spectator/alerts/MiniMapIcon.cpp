/*
 * Places the kart and the followed obstacle on the minimap each frame and draws the way between
 * them. Update first syncs the obstacle with the alert's index, then moves both icons. The way
 * comes from a shortest path over the waypoint graph when that has more than one node, otherwise
 * from the shorter side of the closed loop that Start projected onto the map. Both routes end in
 * DrawLine, which colours the line by its length in world units, not map units.
 */
#include "spectator/alerts/MiniMapIcon.h"

#include <limits>

#include "spectator/alerts/ObstacleZones.h"

namespace tk::spectator {
namespace {

constexpr float kUnreached = std::numeric_limits<float>::infinity();

float MapLength(const std::vector<Vec2>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
    return length;
}

}  // namespace

// World x becomes map x and world z becomes map y; height is dropped. With ground from x = -50 to
// 150 and a map 200 wide, x = 0 lies a quarter of the way across, at 50.
Vec2 MiniMapIcon::WorldToMini(Vec3 point) const {
    const Vec3 min = worldMin->Position(), max = worldMax->Position();
    return Scale({InverseLerp(min.x, max.x, point.x), InverseLerp(min.z, max.z, point.z)}, minimap->Size());
}

Vec3 MiniMapIcon::MiniToWorldXZ(Vec2 point) const {
    const Vec3 min = worldMin->Position(), max = worldMax->Position();
    const Vec2 size = minimap->Size();
    // A map without size yields the lower corner instead of dividing by zero.
    return {Lerp(min.x, max.x, size.x > 0 ? point.x / size.x : 0), 0,
            Lerp(min.z, max.z, size.y > 0 ? point.y / size.y : 0)};
}

void MiniMapIcon::SyncCurrentObstacleFromList(bool force) {
    if (!ObsticlesList::Instance || !Obsticles::Instacne) return;
    const Objects& list = ObsticlesList::Instance->PotentialObsticles;
    // An empty list has to return here, because the clamp below would get an upper bound of -1,
    // under its lower one. Otherwise an index of 5 in a list of 3 picks entry 2.
    if (list.empty()) return;
    SceneObject* obstacle = EntryAt(list, std::clamp(Obsticles::Instacne->index, 0, static_cast<int>(list.size()) - 1));
    const Ref<Transform> place = obstacle ? &obstacle->transform : nullptr;
    // Stores the new obstacle and compares it with the old one in one step. `force` rebuilds the
    // icon even when nothing changed.
    if (std::exchange(currentObstacle, place) == place && !force) return;

    if (currentObsHolder) currentObsHolder->Destroy();
    currentObsHolder = nullptr;
    currentObsHolderRT = currentObstacleUI = nullptr;
    if (!obstacle || !obstacleIconTemplate) return;

    currentObsHolder = minimap->object().CreateChild("CurrentObs_" + obstacle->name);
    currentObsHolderRT = RectTransform::Of(*currentObsHolder);
    // Anchors at zero put the origin in the map's lower left corner, from which WorldToMini
    // measures.
    currentObsHolderRT->SetAnchors({}, {});
    currentObsHolderRT->SetSizeDelta({});
    currentObsHolderRT->SetAnchoredPosition(WorldToMini(place->Position()));
    if (!flag) return;

    SceneObject& made = scene().Instantiate(obstacleIconTemplate, currentObsHolder.Get());
    made.name = "Icon";
    currentObstacleUI = RectTransform::Of(made);
    // The icon sits centred on its holder, so Update has only the holder to move.
    currentObstacleUI->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    currentObstacleUI->SetPivot({0.5f, 0.5f});
    currentObstacleUI->SetAnchoredPosition({});
}

void MiniMapIcon::DrawGraphShortestPath(Vec2 kart, Vec2 obstacle) {
    if (!currentObstacle) return DrawLine({});
    Vec3 previous = player->Position();
    const std::vector<int> path = DijkstraPath(NearestNodeTo(previous), NearestNodeTo(currentObstacle->Position()));
    if (path.empty()) return DrawLine({});

    std::vector<Vec2> points{kart};
    float length = 0;
    for (const int node : path) {
        const Vec3 position = graph->GetNodePos(node);
        points.push_back(WorldToMini(position));
        // Lengths are summed on the ground, from the kart through the nodes to the obstacle: legs
        // of 30, 20 and 5 give 55.
        length += HorizontalDistance(std::exchange(previous, position), position);
    }
    points.push_back(obstacle);
    DrawLine(std::move(points), length + HorizontalDistance(previous, currentObstacle->Position()));
}

std::vector<int> MiniMapIcon::DijkstraPath(int start, int goal) const {
    if (!graph || !graph->HasNode(start) || !graph->HasNode(goal)) return {};
    const int count = static_cast<int>(graph->nodes.size());
    std::vector<float> distance(count, kUnreached);
    std::vector<int> before(count, -1);
    std::vector<bool> settled(count);
    distance[start] = 0;
    while (true) {
        int nearest = -1;
        for (int i = 0; i < count; ++i) {
            // Comparing strictly with infinity keeps unreached nodes from being picked, so
            // `nearest` stays -1 once no reachable node is left.
            if (!settled[i] && distance[i] < (nearest < 0 ? kUnreached : distance[nearest])) nearest = i;
        }
        // The goal's distance is final when it is the nearest unsettled node, so the search can
        // stop.
        if (nearest < 0 || nearest == goal) break;
        settled[nearest] = true;
        for (const int next : graph->nodes[nearest].neighbors) {
            if (!graph->HasNode(next)) continue;
            const float through =
                distance[nearest] + HorizontalDistance(graph->GetNodePos(nearest), graph->GetNodePos(next));
            if (through >= distance[next]) continue;
            distance[next] = through;
            before[next] = nearest;
        }
    }
    std::vector<int> path;
    // The start has no predecessor, so the walk stops before adding it, and a start equal to the
    // goal gives an empty path. With edges 0 to 1 and 1 to 2 of length 10 and 0 to 2 of length 25,
    // node 2 is reached through 1 at 20, and the result is 1, 2.
    for (int node = goal; before[node] >= 0; node = before[node]) path.push_back(node);
    std::ranges::reverse(path);
    return path;
}

int MiniMapIcon::NearestNodeTo(Vec3 point) const {
    int nearest = -1;
    float least = kUnreached;
    for (int i = 0; graph && i < std::ssize(graph->nodes); ++i) {
        // Nodes without a transform count as unreached and are skipped. If none is usable the
        // result is -1, which DijkstraPath answers with an empty path.
        const float distance = graph->HasNode(i) ? HorizontalDistance(point, graph->GetNodePos(i)) : kUnreached;
        if (distance >= least) continue;
        least = distance;
        nearest = i;
    }
    return nearest;
}

float MiniMapIcon::PolylineLengthWorld(const std::vector<Vec2>& points) const {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Distance(MiniToWorldXZ(points[i - 1]), MiniToWorldXZ(points[i]));
    return length;
}

Color MiniMapIcon::DistanceToColor(float distance) const {
    if (distance <= nearDistance) return nearColor;
    if (distance >= midDistance) return farColor;
    // With the default limits, 60 gives an even mix of near and mid colour. At 80 the colour
    // switches to the far one without blending.
    return Lerp(nearColor, midColor, InverseLerp(nearDistance, midDistance, distance));
}

int MiniMapIcon::ClosestIndex(const std::vector<Vec2>& points, Vec2 to) {
    // Squared distances order the points just as well. An empty list gives 0, which
    // ExtractLoopSegment then rejects as out of range.
    const auto closest = std::ranges::min_element(points, {}, [to](Vec2 point) { return Dot(point - to, point - to); });
    return static_cast<int>(closest - points.begin());
}

std::vector<Vec2> MiniMapIcon::ExtractLoopSegment(const std::vector<Vec2>& loop, int a, int b) {
    const int count = static_cast<int>(loop.size());
    if (std::min(a, b) < 0 || std::max(a, b) >= count) return {};
    const auto walk = [&](int step) {
        std::vector<Vec2> points{loop[a]};
        // Adding `count` keeps the index from going negative: one step back from 0 in a loop of 4
        // is 3. Equal ends give a single point.
        for (int i = a; i != b;) points.push_back(loop[i = (i + step + count) % count]);
        return points;
    };
    const std::vector<Vec2> forward = walk(1), backward = walk(-1);
    return MapLength(forward) <= MapLength(backward) ? forward : backward;
}

void MiniMapIcon::Start() {
    trackMiniLoop.clear();
    if (!graph && trackWaypoints.size() >= 2) {
        // Projected once, so waypoints that move later are not followed.
        for (const auto& waypoint : trackWaypoints) trackMiniLoop.push_back(WorldToMini(waypoint->Position()));
    }
    if (trackPointerLine) trackPointerLine->thickness = lineThickness;
    DrawLine({});
    SyncCurrentObstacleFromList(true);
}

void MiniMapIcon::Update() {
    SyncCurrentObstacleFromList(false);
    const Vec2 kart = WorldToMini(player->Position());
    if (icon) icon->SetAnchoredPosition(kart);
    // Without an icon, as when `flag` was unset at the last rebuild, no line is drawn either.
    if (!currentObstacle || !currentObsHolderRT || !currentObstacleUI) return DrawLine({});

    const Vec2 obstacle = WorldToMini(currentObstacle->Position());
    currentObsHolderRT->SetAnchoredPosition(obstacle);
    if (graph && graph->nodes.size() > 1) return DrawGraphShortestPath(kart, obstacle);
    const auto way =
        ExtractLoopSegment(trackMiniLoop, ClosestIndex(trackMiniLoop, kart), ClosestIndex(trackMiniLoop, obstacle));
    DrawLine(way, PolylineLengthWorld(way));
}

void MiniMapIcon::DrawLine(std::vector<Vec2> points, float worldLength) {
    if (!trackPointerLine) return;
    trackPointerLine->SetPoints(std::move(points));
    trackPointerLine->SetSolidColor(DistanceToColor(worldLength));
}

}  // namespace tk::spectator
