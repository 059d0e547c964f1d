/*
 * Declares the settings that a solution reads at the start of a run, with a common base for the
 * confidences and flips and a subclass for what each graph adds.
 */
#pragma once

#include "bodytracking/core/settings/SettingsManager.h"
#include "platform/landmarks/Graphs.h"

namespace tk::body {

/// A graph's rows in the settings menu. Their names start with the graph's.
class LocalGraphModelSettings : public ISettingsContainer {
public:
    FloatSetting minDetectionConfidence, minTrackingConfidence;
    BoolSetting perspectiveFlip, mirror;

    void Hook(ISettingsUser& user) final;
    void RegisterMenuSettings() override;
    void DeregisterMenuSettings() final;

protected:
    explicit LocalGraphModelSettings(const std::string& graph);

    // Points at members of this same object, so the object has to stay in place while the list is
    // in use.
    std::vector<RuntimeSetting*> all;
};

class LocalGraphPoseModelSettings : public LocalGraphModelSettings {
public:
    EnumSetting<PoseModelComplexity> modelComplexity;
    BoolSetting enableSegmentation;
    // Not in the menu: a change made in code takes effect when ToOptions is next called.
    bool smoothLandmarks = true;
    bool smoothSegmentation = false;

    explicit LocalGraphPoseModelSettings(const std::string& graph = "LocalGraphPose");

    void RegisterMenuSettings() final;
    GraphOptions ToOptions() const;
};

class LocalGraphHolisticPHModelSettings : public LocalGraphPoseModelSettings {
public:
    // Differs from the pose settings only in the prefix, which keeps the two sets of names apart.
    LocalGraphHolisticPHModelSettings() : LocalGraphPoseModelSettings("LocalGraphHolistic") {}
};

class LocalGraphHandModelSettings : public LocalGraphModelSettings {
public:
    EnumSetting<HandModelComplexity> modelComplexity;

    explicit LocalGraphHandModelSettings(const std::string& graph = "LocalGraphHands");

    void RegisterMenuSettings() final;
    /// The confidences are kept within 0 to 1.
    GraphOptions ToOptions() const;
};

}  // namespace tk::body
