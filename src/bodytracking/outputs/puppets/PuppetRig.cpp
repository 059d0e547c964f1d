/*
 * Finds a rig's parts by name, indexes them by bone and turns them at each tick. Awake builds the
 * index from the derived puppet's parts, and Part serves the later lookups from it, so changes to
 * the part lists after Awake have no effect. Tick leaves the actual posing to CalculateTransforms.
 */
#include "bodytracking/outputs/puppets/PuppetRig.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {

void PuppetRig::Awake() {
    for (const PuppetBodyPart& part : GetPartsRange()) {
        // Generated parts all start as Hips, so two that were never given their own bone end up
        // here.
        if (puppetPartMap.emplace(part.correspondence, part).second) continue;
        throw std::logic_error(fmt::format("The rig has two parts for {}.", EnumName(part.correspondence)));
    }
}

void PuppetRig::Tick(int group) {
    Transform& root = Part(rootBone);
    const Quat facing = root.LocalRotation();
    CalculateTransforms();
    // Done last, because the pose is worked out from the turned root. Putting the root back swings
    // all its descendants along, which keeps their pose relative to it.
    if (freezeRelativeOrientation) root.SetLocalRotation(facing);
    OnUpdated().Fire(group);
    lastUpdateTime = Helpers::GetTime();
}

std::vector<PuppetBodyPart> PuppetRig::GetBodyParts(const std::vector<std::string>& containsConstraint,
                                                    const std::vector<std::string>& notContainsConstaint) const {
    std::vector<PuppetBodyPart> parts;
    for (Transform* descendant : Helpers::GetAllChildrenAndNotSelf(transform())) {
        const std::string& name = descendant->object().name;
        const auto breaks = [&](bool mustContain) {
            return [&, mustContain](const std::string& text) {
                // True when the name breaks the rule: for "Joint.L", a required ".R" is missing
                // and a forbidden ".L" is found.
                return !Trimmed(text).empty() && (name.find(text) != std::string::npos) != mustContain;
            };
        };
        Log("{}", name);
        if (std::ranges::any_of(containsConstraint, breaks(true))) continue;
        Log("Passes contains");
        if (std::ranges::any_of(notContainsConstaint, breaks(false))) continue;
        Log("Passes not contains");
        parts.push_back({name, descendant});
    }
    return parts;
}

void PuppetRig::GenerateParts(bool& wanted, std::vector<PuppetBodyPart>& parts,
                              const std::vector<std::string>& contains,
                              const std::vector<std::string>& notContains) const {
    // The flag is cleared even when the list already has entries, which are never overwritten.
    if (!std::exchange(wanted, false) || !parts.empty()) return;
    Logger::LogInfo("Generating parts.");
    parts = GetBodyParts(contains, notContains);
}

Transform& PuppetRig::Part(HumanoidBone bone) const {
    const auto found = puppetPartMap.find(bone);
    if (found != puppetPartMap.end() && found->second.part) return found->second.BodyPart();
    throw std::logic_error(fmt::format("The rig has no part for {}.", EnumName(bone)));
}

std::optional<Quat> PuppetRig::GetRawLookRotation(Vec3 forward, Vec3 up) {
    const Vec3 right = Cross(Normalized(up), Normalized(forward));
    // The length of right is the sine of the angle between the directions, so anything under 1e-5
    // counts as parallel. NaN would slip through that comparison, hence the finite check.
    if (!IsFinite(right) || LengthSquared(right) < 1e-10f) return std::nullopt;
    return Quat::LookRotation(forward, up);
}

void PuppetRig::SetRotation(HumanoidBone bone, Vec3 forward, Vec3 up) const {
    Transform& part = Part(bone);
    const Vec3 centre = part.Position();
    // The draw hooks come before the check, so they may be handed vectors that give no rotation.
    DrawForward(centre, forward);
    DrawRight(centre, Cross(up, forward));
    DrawUp(centre, up);
    if (const auto rotation = GetRawLookRotation(forward, up)) part.SetRotation(*rotation);
}

}  // namespace tk::body
