/*
 * Builds the named menu settings of each graph and turns their current values into the options a
 * run starts with. The base constructor lists its settings in `all` and the subclasses append
 * theirs, so hooking and deregistering are written once. Registering goes setting by setting
 * instead, with each subclass adding its own after the base's.
 */
#include "bodytracking/sources/local/LocalGraphModelSettings.h"

namespace tk::body {

LocalGraphModelSettings::LocalGraphModelSettings(const std::string& graph)
    : minDetectionConfidence(graph + " Min Detection Confidence", 0.5f),
      minTrackingConfidence(graph + " Min Tracking Confidence", 0.5f),
      perspectiveFlip(graph + " Perspective Flip"),
      mirror(graph + " Mirror"),
      all{&minDetectionConfidence, &minTrackingConfidence, &perspectiveFlip, &mirror} {}

void LocalGraphModelSettings::Hook(ISettingsUser& user) {
    for (RuntimeSetting* setting : all) setting->Hook(user);
}

void LocalGraphModelSettings::RegisterMenuSettings() {
    // A new setting has to be added both here, or in a subclass's override, and to `all`;
    // otherwise it is missing from the menu or never hooked and removed.
    SettingsManager& menu = *SettingsManager::Instance;
    menu.AddSetting(minDetectionConfidence);
    menu.AddSetting(minTrackingConfidence);
    menu.AddSetting(perspectiveFlip);
    menu.AddSetting(mirror);
}

void LocalGraphModelSettings::DeregisterMenuSettings() {
    for (const RuntimeSetting* setting : all) SettingsManager::RemoveSetting(*setting);
}

LocalGraphPoseModelSettings::LocalGraphPoseModelSettings(const std::string& graph)
    : LocalGraphModelSettings(graph),
      modelComplexity(graph + " Model Complexity", PoseModelComplexity::Full),
      enableSegmentation(graph + " Segmentation") {
    // Appended in the body, once the base has filled `all` and these members exist.
    all.insert(all.end(), {&modelComplexity, &enableSegmentation});
}

void LocalGraphPoseModelSettings::RegisterMenuSettings() {
    LocalGraphModelSettings::RegisterMenuSettings();
    SettingsManager::Instance->AddSetting(modelComplexity);
    SettingsManager::Instance->AddSetting(enableSegmentation);
}

GraphOptions LocalGraphPoseModelSettings::ToOptions() const {
    // The two smoothing values are plain fields without a menu row.
    return {.modelComplexity = static_cast<int>(modelComplexity.Value()),
            .minDetectionConfidence = minDetectionConfidence.Value(),
            .minTrackingConfidence = minTrackingConfidence.Value(),
            .smoothLandmarks = smoothLandmarks,
            .enableSegmentation = enableSegmentation.Value(),
            .smoothSegmentation = smoothSegmentation};
}

LocalGraphHandModelSettings::LocalGraphHandModelSettings(const std::string& graph)
    : LocalGraphModelSettings(graph), modelComplexity(graph + " Model Complexity", HandModelComplexity::Full) {
    all.push_back(&modelComplexity);
}

void LocalGraphHandModelSettings::RegisterMenuSettings() {
    LocalGraphModelSettings::RegisterMenuSettings();
    SettingsManager::Instance->AddSetting(modelComplexity);
}

GraphOptions LocalGraphHandModelSettings::ToOptions() const {
    // A confidence of 1.2 goes to the graph as 1, and one of -0.1 as 0.
    return {.modelComplexity = static_cast<int>(modelComplexity.Value()),
            .minDetectionConfidence = Clamp01(minDetectionConfidence.Value()),
            .minTrackingConfidence = Clamp01(minTrackingConfidence.Value())};
}

}  // namespace tk::body
