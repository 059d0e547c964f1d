/*
 * Mirrors sided enum values by arithmetic on their numbers, and supplies averages, the package
 * time and walks over the object tree. The flips rest on the order in which the enums are
 * declared, so reordering an enum means revising the swaps here.
 */
#include "bodytracking/core/Helpers.h"

#include "bodytracking/core/Bodyloom.h"

namespace tk::body::Helpers {
namespace {

/// Exchanges the `count` values from `first` on with the `count` that follow them.
struct Swap {
    int first, count;
};

template <class Enum>
Enum Swapped(Enum value, std::initializer_list<Swap> swaps) {
    const int number = static_cast<int>(value);
    for (const auto [first, count] : swaps) {
        // A swap covers 2 * count values. With {5, 4}, 6 lies in the lower half and becomes 10,
        // and 10 becomes 6; a value outside every swap is returned unchanged.
        if (number < first || number >= first + 2 * count) continue;
        return static_cast<Enum>(number < first + count ? number + count : number - count);
    }
    return value;
}

}  // namespace

Handedness Flip(Handedness handedness) {
    if (!IsNamed(handedness)) throw std::out_of_range(fmt::format("handedness: {}", static_cast<int>(handedness)));
    return handedness == Handedness::LEFT ? Handedness::RIGHT : Handedness::LEFT;
}

PoseLandmarks Flip(PoseLandmarks landmark) {
    const int number = static_cast<int>(landmark);
    if (!IsNamed(landmark)) throw std::out_of_range(fmt::format("landmark: {}", number));
    // The eyes are listed as three left, then three right, so 1 pairs with 4; NOSE, at 0, stays.
    if (landmark < PoseLandmarks::LEFT_EAR) return Swapped(landmark, {{1, 3}});
    // From LEFT_EAR, 7, on, sides alternate with left on odd numbers: 7 becomes 8 and 8 becomes 7.
    return static_cast<PoseLandmarks>(number % 2 == 1 ? number + 1 : number - 1);
}

PoseJoints Flip(PoseJoints joint) {
    if (!IsNamed(joint)) throw std::invalid_argument("Unknown joint provided");
    return Swapped(joint, {{5, 4}, {13, 3}});
}

HumanoidBone Flip(HumanoidBone bone) {
    // Legs, feet, shoulders, arms, hands, toes and fingers; the eyes stay.
    return Swapped(bone, {{1, 1}, {3, 1}, {5, 1}, {11, 1}, {13, 1}, {15, 1}, {17, 1}, {19, 1}, {24, 15}});
}

float GetTime() { return Bodyloom::GetElapsedTime(); }

// Needs at least one point, because the sum is divided by their number.
Vec3 Average(std::span<const Vec3> points) {
    Vec3 sum;
    for (const Vec3 point : points) sum += point;
    return sum / static_cast<float>(points.size());
}

std::vector<Transform*> GetAllChildrenAndSelf(Transform& parent) {
    std::vector<Transform*> all{&parent};
    for (SceneObject* child : parent.object().Children()) {
        // An inactive child is skipped together with everything below it; the parent itself is
        // listed without a check.
        if (child->IsActiveSelf()) std::ranges::copy(GetAllChildrenAndSelf(child->transform), std::back_inserter(all));
    }
    return all;
}

std::vector<Transform*> GetAllChildrenAndNotSelf(Transform& parent) {
    std::vector<Transform*> all = GetAllChildrenAndSelf(parent);
    // The parent is always the first entry.
    all.erase(all.begin());
    return all;
}

}  // namespace tk::body::Helpers
