/*
 * Keeps a character over the person seen by the camera, in place and in size. Each LateUpdate
 * averages the pivot bones' landmarks, moves the object so that the avatar's matching centre meets
 * that point, and then eases the canvas's plane distance by the ratio of person to avatar.
 * Landmarks and avatar bones are both brought onto the screen rectangle by NormalizedToWorld,
 * which makes their lengths comparable. Landmarks that are too uncertain are left out, and with
 * none left the step is skipped.
 */
#include "bodytracking/outputs/examples/FollowAvatarControllerExample.h"

namespace tk::body {

using enum HumanoidBone;
using enum PoseLandmarks;

namespace {

// The smallest positive float, so comparing with it rules out zero lengths before they are divided
// by.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

/// The landmarks whose mean stands for a bone. One that is listed twice counts twice.
const std::map<HumanoidBone, std::vector<PoseLandmarks>> BoneToLandmarkMap = {
    {Head, {NOSE, LEFT_EYE, RIGHT_EYE, LEFT_EAR, RIGHT_EAR, MOUTH_LEFT, MOUTH_RIGHT}},
    {Chest, {LEFT_SHOULDER, RIGHT_SHOULDER, LEFT_SHOULDER, RIGHT_SHOULDER, LEFT_HIP, RIGHT_HIP}},
    {Hips, {LEFT_HIP, RIGHT_HIP}},
    {LeftShoulder, {LEFT_SHOULDER}},
    {RightShoulder, {RIGHT_SHOULDER}},
    {LeftUpperArm, {LEFT_SHOULDER}},
    {RightUpperArm, {RIGHT_SHOULDER}},
    {LeftLowerArm, {LEFT_ELBOW}},
    {RightLowerArm, {RIGHT_ELBOW}},
    {LeftHand, {LEFT_WRIST, LEFT_INDEX, LEFT_THUMB, LEFT_THUMB}},
    {RightHand, {RIGHT_WRIST, RIGHT_INDEX, RIGHT_THUMB, RIGHT_THUMB}},
    {LeftUpperLeg, {LEFT_HIP}},
    {RightUpperLeg, {RIGHT_HIP}},
    {LeftLowerLeg, {LEFT_KNEE}},
    {RightLowerLeg, {RIGHT_KNEE}},
    {LeftFoot, {LEFT_ANKLE, LEFT_HEEL}},
    {RightFoot, {RIGHT_ANKLE, RIGHT_HEEL}},
    {LeftToes, {LEFT_FOOT}},
    {RightToes, {RIGHT_FOOT}},
};

// Depth is ignored.
float FlatDistance(Vec3 a, Vec3 b) { return Length(Vec2{a.x - b.x, a.y - b.y}); }

}  // namespace

const std::vector<HumanoidBone> FollowAvatarControllerExample::DefaultPivotBones = {RightShoulder, LeftShoulder};

const std::vector<FollowAvatarControllerExample::BonePair> FollowAvatarControllerExample::DefaultScalePairBones = {
    {Chest, RightShoulder},    {Chest, LeftShoulder},         {RightFoot, LeftShoulder},
    {LeftFoot, RightShoulder}, {RightShoulder, LeftUpperLeg}, {LeftShoulder, RightUpperLeg}};

void FollowAvatarControllerExample::LateUpdate() {
    const CalculationResult person = ComputeLandmarks();
    if (!person.valid) return;
    const Vec3 target = person.center + kUp * pushUp;
    // Covers a share of the way that grows with the frame time: at 1/60 s, a third.
    transform().SetPosition(Lerp(transform().Position(), target, FrameTime() * 20));

    const CalculationResult avatar = ComputeAvatar();
    if (!avatar.valid) return;
    // Shifts by the whole remaining offset, unsmoothed: a centre at x = 1 with its target at 1.5
    // moves the object by 0.5. The centre is therefore measured after the move above.
    transform().SetPosition(transform().Position() + target - avatar.center);

    const float factor = GetScaleFactorBasis();
    // Zero means that no pair could be used. Written as a negation, the test also stops on NaN.
    if (!(factor > kTiny)) return;
    // With a corrective factor of 1, a person twice the avatar's size turns a distance of 10 into
    // a wanted 5. At 1/60 s the next line goes a quarter of the way, to 8.75.
    const float wanted = canvas->planeDistance / (factor * correctiveScaleFactor);
    if (std::isfinite(wanted)) canvas->planeDistance = Lerp(canvas->planeDistance, wanted, FrameTime() * 15);
}

Vec3 FollowAvatarControllerExample::NormalizedToWorld(Vec3 point) const {
    const Vec3 lowerLeft = camera->ScreenToWorld(camera->PixelRect().Min(), canvas->planeDistance / 2);
    const std::array<Vec3, 4> corners = screenRectTransform->WorldCorners();
    // Finds which corner lies nearest the view's lower left, so the result does not depend on how
    // the rectangle is turned.
    const auto nearest =
        std::ranges::min_element(corners, {}, [&](Vec3 corner) { return LengthSquared(corner - lowerLeft); });
    const auto a = nearest - corners.begin();
    // The two neighbours of that corner span the axes. If it is corner 2, x runs towards corner 1
    // and y towards corner 3. Clamping holds points outside the picture at its edge.
    const Vec3 at = *nearest + (corners[(a + 3) % 4] - *nearest) * Clamp01(point.x) +
                    (corners[(a + 1) % 4] - *nearest) * Clamp01(point.y);
    return {at.x, at.y, screenRectTransform->transform().Position().z};
}

NormalizedLandmark FollowAvatarControllerExample::GetLandmark(HumanoidBone bone, bool worldSpace) const {
    const auto found = BoneToLandmarkMap.find(bone);
    // Each pivot bone and each end of a scale pair must therefore be in the map.
    if (found == BoneToLandmarkMap.end())
        throw std::logic_error(fmt::format("No landmark stands for {}.", EnumName(bone)));
    // Repeats count: the chest divides by 6, with four shares from the shoulders and two from the
    // hips, so it lies two thirds of the way up from hips to shoulders.
    const auto count = static_cast<float>(found->second.size());
    NormalizedLandmark sum;
    for (const PoseLandmarks point : found->second) {
        const NormalizedLandmark& seen = landmarkProvider.Get(0, point);
        sum = {sum.Position + seen.Position, sum.Visibility + seen.Visibility, sum.Presence + seen.Presence};
    }
    const Vec3 mean = sum.Position / count;
    return {worldSpace ? NormalizedToWorld(mean) : mean, sum.Visibility / count, sum.Presence / count};
}

Vec3 FollowAvatarControllerExample::GetAvatarPosition(HumanoidBone bone, bool viewportSpace) const {
    // A shoulder landmark lies where the upper arm starts.
    if (bone == LeftShoulder) bone = LeftUpperArm;
    if (bone == RightShoulder) bone = RightUpperArm;
    // With mirroring on, the person's right is compared with the avatar's left.
    const Vec3 world =
        Ref(skeleton->GetTransform(Helpers::FlipIf(solutionSettingsProvider.Mirror(), bone)))->Position();
    if (!viewportSpace) return world;
    const Vec3 pixel = camera->WorldToScreen(world);
    const Rect view = camera->PixelRect();
    // Pixels become shares of the view: pixel 500 in a view that starts at 100 and is 800 wide
    // gives 0.5.
    return {(pixel.x - view.x) / view.width, (pixel.y - view.y) / view.height, pixel.z};
}

auto FollowAvatarControllerExample::Centre(const auto& positionOf) const -> CalculationResult {
    Vec3 sum;
    int count = 0;
    for (const HumanoidBone bone : pivotBones) {
        const NormalizedLandmark seen = GetLandmark(bone, false);
        // Judged by the landmark even when the avatar's positions are averaged, so both centres
        // rest on the same bones. With a cutoff of 0.5, a visibility of 0.9 and a presence of 0.4
        // leave the bone out.
        if (std::min(seen.Visibility, seen.Presence) < visibilityCutoff) continue;
        sum += positionOf(bone);
        ++count;
    }
    return count == 0 ? CalculationResult{} : CalculationResult{true, sum / static_cast<float>(count)};
}

auto FollowAvatarControllerExample::ComputeLandmarks() const -> CalculationResult {
    const CalculationResult seen = Centre([this](HumanoidBone bone) { return GetLandmark(bone, false).Position; });
    // The mean is taken before the conversion, so clamping applies to the centre and not to single
    // landmarks.
    return {seen.valid, NormalizedToWorld(seen.center)};
}

auto FollowAvatarControllerExample::ComputeAvatar() const -> CalculationResult {
    return Centre([this](HumanoidBone bone) { return GetAvatarPosition(bone, false); });
}

float FollowAvatarControllerExample::GetScaleFactorBasis() const {
    float sum = 0;
    int count = 0;
    for (const auto& [bone1, bone2] : scalePairBones) {
        const NormalizedLandmark l1 = GetLandmark(bone1, true), l2 = GetLandmark(bone2, true);
        const float person = FlatDistance(l1.Position, l2.Position);
        // Bones clamped to the same spot at the edge give a length of zero, and the test below
        // drops the pair.
        const float avatar = FlatDistance(NormalizedToWorld(GetAvatarPosition(bone1, true)),
                                          NormalizedToWorld(GetAvatarPosition(bone2, true)));
        // The less certain end decides: 0.9 x 0.8 = 0.72 against 0.5 x 0.8 = 0.4 gives 0.4.
        const float certainty = std::min(l1.Visibility * l1.Presence, l2.Visibility * l2.Presence);
        if (person <= kTiny || avatar <= kTiny || certainty < visibilityCutoff) continue;
        sum += person / avatar;
        ++count;
    }
    return count == 0 ? 0 : sum / static_cast<float>(count);
}

}  // namespace tk::body
