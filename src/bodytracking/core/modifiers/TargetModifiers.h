#pragma once

#include "bodytracking/core/modifiers/ModifierStack.h"

// These correct the target only. To have any effect they need a Passthrough or a smoother after them.
namespace tk::body {

/// Holds every landmark where it is.
class Freeze : public Modifier<Landmark> {
public:
    void Modify(int, Landmark& current, Landmark& target, bool&, float) override {
        if (enable) target = current;
    }
};

/// Holds a landmark's position while the tracker is unsure of it.
class PresenseCutoff : public Modifier<Landmark> {
public:
    float cutoff = 0.5f;

    void Modify(int, Landmark& current, Landmark& target, bool&, float) override {
        if (enable && target.Presence < cutoff) target.Position = current.Position;
    }
};

/// Lifts a hip-centred body so that its lowest landmark is at height 0.
class PinAtMinimum : public Modifier<Landmark> {
public:
    LandmarkProvider<PoseLandmarks> provider;
    Ref<Transform> optionalGroundTransform;  ///< without one the lift stays as it is
    bool shouldSmooth = false;
    float smooth = 10;  ///< per second

    void PreCalculate(float deltaTime, int dataCount) override;
    void Modify(int, Landmark&, Landmark& target, bool&, float) override {
        if (enable) target.Position.y += offset;
    }

private:
    float offset = 0;
};

/// Carries landmarks from a local space into the world.
class Transformer : public Modifier<Landmark> {
public:
    void Modify(int, Landmark&, Landmark& target, bool&, float) override {
        if (enable) target.Position = LocalToWorldMatrix().Point(target.Position);
    }

protected:
    virtual const Mat4& LocalToWorldMatrix() const = 0;
};

class TransformTargets : public Transformer {
public:
    Ref<Transform> parent;

protected:
    const Mat4& LocalToWorldMatrix() const override { return Parent().Matrix(); }
    virtual const Transform& Parent() const { return *parent; }
};

class MirrorableTransformTargets : public TransformTargets {
public:
    SolutionSettingsProvider adapterSettingsProvider;
    Ref<Transform> mirroredTransform;  ///< used in place of `parent` while the picture is mirrored

protected:
    const Transform& Parent() const override { return adapterSettingsProvider.Mirror() ? *mirroredTransform : *parent; }
};

/// The smallest y among the landmarks of group 0.
float LowestHeight(const IProvider<PoseLandmarks, Landmark>& pose);

}  // namespace tk::body
