#pragma once

#include <map>

#include "bodytracking/core/Logger.h"
#include "bodytracking/core/Table.h"
#include "bodytracking/outputs/puppets/PuppetJoint.h"

namespace tk::body {

/// What all puppets share, whatever their joints: a rig of parts that is turned at each update of a landmark provider.
/// A puppet is always ready and alive, and raises only its update event.
class PuppetRig : public Component, public LifecycleEvents {
public:
    SolutionSettingsProvider settings;
    HumanoidBone rootBone = HumanoidBone::Hips;
    bool freezeRelativeOrientation = false;  ///< the root part keeps its facing while the rest follows

    PuppetRig() : LifecycleEvents(false) {}

    bool IsReady(int) const final { return true; }
    bool IsDisposed(int) const final { return false; }
    bool IsAlive(int) const final { return true; }
    float LastUpdateTime() const { return lastUpdateTime; }

    /// A part for each descendant whose name has all of the first texts and none of the second. Blank ones are
    /// ignored. All stand for the hips until the caller says otherwise.
    std::vector<PuppetBodyPart> GetBodyParts(const std::vector<std::string>& containsConstraint,
                                             const std::vector<std::string>& notContainsConstaint) const;

    /// Warns when the reference names no provider.
    template <class Interface>
    bool CanHookProvider(const InterfaceProvider<Interface>& provider) const {
        if (provider.HasInterface()) return true;
        Logger::LogWarning("Pose provider is not assigned or is not valid.", object().name);
        return false;
    }
    /// Turns the rig to the landmarks as they are now, and raises the update event.
    virtual void Tick(int group);
    /// A puppet keeps nothing of its provider's.
    void DisposeProviderData(int /*group*/) {}

    static Vec3 CalculateNormal(Vec3 p1, Vec3 p2, Vec3 p3) { return Helpers::CalculateNormal(p1, p2, p3); }
    Vec3 GetForward(HumanoidBone bone) const { return Part(bone).Forward(); }
    Vec3 GetRight(HumanoidBone bone) const { return Part(bone).Right(); }
    Vec3 GetUp(HumanoidBone bone) const { return Part(bone).Up(); }
    /// Nothing for directions that are zero, parallel or not finite, as coincident landmarks give them.
    static std::optional<Quat> GetRawLookRotation(Vec3 forward, Vec3 up);
    /// Leaves the part as it is when the directions give no rotation.
    void SetRotation(HumanoidBone bone, Vec3 forward, Vec3 up) const;
    void SetRotation(HumanoidBone bone, Quat rotation) const { Part(bone).SetRotation(rotation); }

protected:
    virtual std::vector<PuppetBodyPart> GetPartsRange() const = 0;
    virtual void HookProviders() = 0;
    virtual void CalculateTransforms() = 0;

    void Awake() override;

    // For a puppet that wants to show its working: each is given the vectors with which a part is turned.
    virtual void DrawForward(Vec3 /*centre*/, Vec3 /*vector*/) const {}
    virtual void DrawRight(Vec3 /*centre*/, Vec3 /*vector*/) const {}
    virtual void DrawUp(Vec3 /*centre*/, Vec3 /*vector*/) const {}
    /// From a knee or an elbow to its pole.
    virtual void DrawRay(Vec3 /*centre*/, Vec3 /*vector*/) const {}

    /// Has the provider's updates tick this puppet until it is disabled.
    template <class Identifier>
    void Follow(LandmarkProvider<Identifier>& provider, int group) {
        if (!CanHookProvider(provider)) return;
        provider.OnLandmarksUpdated().Add(initialized.Renew(), [=, this](int) { Guarded([&] { Tick(group); }); });
    }
    /// The editor step for one list of parts.
    void GenerateParts(bool& wanted, std::vector<PuppetBodyPart>& parts, const std::vector<std::string>& contains,
                       const std::vector<std::string>& notContains) const;

    /// Throws for a bone that the rig lacks.
    Transform& Part(HumanoidBone bone) const;

private:
    void OnEnable() final { HookProviders(); }
    void OnDisable() final { ReleaseProviders(); }
    void ReleaseProviders() { initialized.End(); }

    std::map<HumanoidBone, PuppetBodyPart> puppetPartMap;
    float lastUpdateTime = 0;
    Subscription initialized;
};

/// A puppet that offers its rig as joints through `Interface`.
template <class Indexer, class Joint, class Interface>
class PuppetBase : public PuppetRig, public Interface {
public:
    using PuppetRig::OnUpdated;

    // Overrides the pose interface's own and stands alone for the hand's, so it can be marked neither way.
    virtual const BoneMapping<Indexer>& HumanMapping() const = 0;  // NOLINT(*-override)

    IProviderLifecycle* Lifecycle() final { return this; }
    int GroupSize() const final { return 1; }
    int DataCount() const final { return joints.Count(); }
    const Joint& GetAbsoluteJoint(int /*group*/, Indexer joint) const final {
        return joints.Get(static_cast<int>(joint));
    }

    const Table<Joint>& Joints() const { return joints; }
    Joint& Joints(Indexer joint) { return joints.Get(static_cast<int>(joint)); }
    /// Binds the joint to that bone's part as it stands.
    void SetJoint(Indexer joint, HumanoidBone bone) { ConstructJoint(joint, bone); }
    /// Back into the binding pose.
    void ResetPuppet(bool /*pauseUpdates*/ = false) {
        for (const Joint& joint : joints) {
            if (joint.IsWellConstructed) joint.Reset(RotationSpace::World);
        }
    }

protected:
    virtual void ConstructJoint(Indexer joint, HumanoidBone bone) = 0;

    void Awake() override {
        PuppetRig::Awake();
        for (const auto& [joint, bone] : HumanMapping()) SetJoint(joint, bone);
    }

private:
    Table<Joint> joints{Helpers::GetLength<Indexer>()};
};

/// The first puppet in the scene with that kind of joint.
template <class Indexer, class Joint>
IJointProvider<Indexer, Joint>* GetPotentialPuppet(Inactive inactive) {
    for (PuppetRig* puppet : Device::Current().scene.FindAll<PuppetRig>(inactive)) {
        if (auto* match = dynamic_cast<IJointProvider<Indexer, Joint>*>(puppet)) return match;
    }
    return nullptr;
}

template <class Indexer>
std::map<HumanoidBone, Indexer> Reversed(const BoneMapping<Indexer>& mapping) {
    std::map<HumanoidBone, Indexer> reversed;
    for (const auto& [joint, bone] : mapping) reversed[bone] = joint;
    return reversed;
}

}  // namespace tk::body
