#pragma once

#include <map>
#include <vector>

#include "bodytracking/core/Landmark.h"
#include "platform/animation/HumanoidBone.h"
#include "scenes/look/Model.h"

/// The build that the character and the wooden puppet share: a T-pose on y = 0 that faces +z, palms down. Figures are
/// put together at the world's origin, and placed afterwards.
namespace tk::scenes {

struct Bone {
    HumanoidBone id, parent;
    Vec3 from, to;
};

/// Parents come before their children. The body ends in its two wrists, with which each hand begins.
std::vector<Bone> BodyBones();
std::vector<Bone> HandBones(body::Handedness side);

using Skeleton = std::map<HumanoidBone, SceneObject*>;

/// A new joint under its parent in `skeleton`, or else under `root`.
SceneObject& AddJoint(Skeleton& skeleton, SceneObject& root, const Bone& bone, std::string name, Quat rotation = {});
/// Hangs a model that was composed in the figure's own space on a joint.
void Dress(SceneObject& joint, const Model& model);

/// Sinks and rises so that the lower foot stays on the ground, as when the figure squats.
class StandOnGround : public Component {
public:
    Ref<Transform> leftFoot, rightFoot;

private:
    void Start() override { groundHeight = transform().Position().y; }
    void LateUpdate() override;

    float groundHeight = 0;
};

}  // namespace tk::scenes
