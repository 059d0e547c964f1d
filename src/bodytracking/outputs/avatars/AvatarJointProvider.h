/*
 * Turns one puppet's joints into bone drivers and passes the puppet's updates on to the skeleton.
 * Reset settles which puppet to use, subscribes to it and makes the drivers; they take effect once
 * the owner fetches them with GetDriver, initializes them and gives them to the skeleton. Release
 * undoes both the drivers and the subscription.
 */
#pragma once

#include "bodytracking/core/Logger.h"
#include "bodytracking/outputs/avatars/AvatarSkeleton.h"
#include "bodytracking/outputs/puppets/PuppetRig.h"

namespace tk::body {

/// Binds one puppet to a skeleton: it makes a driver for each joint, and has them updated whenever the puppet was.
template <class Indexer, class Joint>
class AvatarJointProvider {
public:
    using Puppet = IJointProvider<Indexer, Joint>;

    PuppetJointProvider<Indexer, Joint> puppetProvider;
    bool autoSeekPuppet = false;  ///< without a puppet, takes the first active one of its kind

    virtual ~AvatarJointProvider() = default;

    bool HasProvider() const { return puppetProvider.HasInterface(); }

    /// `jointProvider` is used only when the reference names no puppet.
    void Reset(AvatarSkeleton& skeleton, Puppet* jointProvider, const BoneMapping<Indexer>& humanMapping) {
        // Old drivers and the old subscription go first, so binding again does not update twice.
        Release(skeleton);
        owningSkeleton = skeleton;
        // A puppet that is already referenced wins over the one passed in.
        if (!HasProvider()) Seek(jointProvider);
        if (!HasProvider()) return;
        puppetProvider.OnUpdated().Add(bound.Renew(), [this](int) {
            if (owningSkeleton) owningSkeleton->Guarded([this] { UpdateDrivers(); });
        });
        // A driver is made for each mapped joint, even one whose bone the character lacks. The
        // skeleton does not take such a driver, and RequestUpdate then ignores it.
        for (const auto& [joint, bone] : humanMapping)
            drivers.emplace_back(bone, CreateDriver(GetJointForBinding(joint), bone));
    }
    void Release(AvatarSkeleton& skeleton) {
        // Takes away only this binder's own drivers; a bone that another binder drives keeps its
        // driver.
        for (const auto& [bone, driver] : drivers) skeleton.RemoveDriver(bone, driver);
        drivers.clear();
        bound.End();
    }

    AvatarSkeleton::Driver GetDriver(HumanoidBone wanted) const {
        for (const auto& [bone, driver] : drivers) {
            if (bone == wanted) return driver;
        }
        Logger::LogError("Missing driver");
        return nullptr;
    }
    const Joint* GetJointForBinding(Indexer joint) const {
        if (HasProvider()) return &puppetProvider.GetAbsoluteJoint(0, joint);
        Logger::LogError("The joint provider on the avatar is null. Please assign it before getting data.");
        return nullptr;
    }

private:
    virtual AvatarSkeleton::Driver CreateDriver(const Joint* joint, HumanoidBone bone) const = 0;

    void Seek(Puppet* given) {
        puppetProvider.Set(given);
        // Seeking happens only when no puppet was passed in, and only with the flag set.
        if (given || !autoSeekPuppet) return;
        puppetProvider.Set(GetPotentialPuppet<Indexer, Joint>(Inactive::Skip));
        if (HasProvider()) return;
        Logger::LogWarning("Trying to autoseek a puppet but failed to find any puppet to automatically bind to...");
    }
    void UpdateDrivers() {
        // The order matters: turning a parent carries its children along, so a child that was set
        // first would be turned away again.
        for (const auto& [bone, driver] : drivers) owningSkeleton->RequestUpdate(bone, driver);
    }

    Ref<AvatarSkeleton> owningSkeleton;
    std::vector<std::pair<HumanoidBone, AvatarSkeleton::Driver>> drivers;  ///< parents before their children
    Subscription bound;
};

template <class Indexer, class Joint>
class AvatarJointBoneProvider : public AvatarJointProvider<Indexer, Joint> {
    AvatarSkeleton::Driver CreateDriver(const Joint* joint, HumanoidBone /*bone*/) const override {
        return std::make_shared<DirectJointBoneDriver>(joint);
    }
};

}  // namespace tk::body
