#pragma once

#include "race/pickups/MiniMap.h"
#include "spectator/alerts/Obsticles.h"
#include "spectator/alerts/UIPolyline.h"

namespace tk::spectator {

struct GraphNode {
    Ref<Transform> t;
    std::vector<int> neighbors;  ///< one-way edges
};

class WaypointGraph : public Component {
public:
    std::vector<GraphNode> nodes;

    bool HasNode(int i) const { return i >= 0 && i < std::ssize(nodes) && nodes[i].t; }
    /// Zero for a node that does not exist.
    Vec3 GetNodePos(int i) const { return HasNode(i) ? nodes[i].t->Position() : Vec3{}; }
};

/// Shows the kart on the minimap, with the obstacle that the alert follows and the way there, coloured by its length.
/// Map points are measured from the map's lower left corner.
class MiniMapIcon : public race::MiniMap {
public:
    Ref<RectTransform> minimap, icon;
    Ref<UIPolyline> trackPointerLine;
    float lineThickness = 30;
    Ref<Transform> player;
    Ref<Transform> worldMin, worldMax;  ///< the corners of the mapped ground
    Ref<WaypointGraph> graph;
    /// A closed loop, used when there is no graph.
    std::vector<Ref<Transform>> trackWaypoints;
    Template obstacleIconTemplate;
    float nearDistance = 40, midDistance = 80;
    Color farColor = kFarWarning, midColor = kMidWarning, nearColor = kNearWarning;

    /// Both keep to the mapped area.
    Vec2 WorldToMini(Vec3 point) const;
    Vec3 MiniToWorldXZ(Vec2 point) const;

    /// Moves the obstacle's icon on when the alert follows another. The icon is only made while `flag` is set.
    void SyncCurrentObstacleFromList(bool force);
    void DrawGraphShortestPath(Vec2 kart, Vec2 obstacle);

    /// The nodes after `start` up to `goal`; empty when there is no way.
    std::vector<int> DijkstraPath(int start, int goal) const;
    /// -1 without a graph.
    int NearestNodeTo(Vec3 point) const;
    float PolylineLengthWorld(const std::vector<Vec2>& points) const;
    Color DistanceToColor(float distance) const;

    static int ClosestIndex(const std::vector<Vec2>& points, Vec2 to);
    /// The shorter way round from a to b, both included; forward on a tie.
    static std::vector<Vec2> ExtractLoopSegment(const std::vector<Vec2>& loop, int a, int b);
    static float HorizontalDistance(Vec3 a, Vec3 b) { return Length(Vec2{a.x - b.x, a.z - b.z}); }

private:
    void Start() override;
    void Update() override;
    void DrawLine(std::vector<Vec2> points, float worldLength = 0);

    Ref<Transform> currentObstacle;
    Ref<RectTransform> currentObstacleUI, currentObsHolderRT;
    Ref<SceneObject> currentObsHolder;
    std::vector<Vec2> trackMiniLoop;
};

}  // namespace tk::spectator
