#pragma once

#include "bodytracking/core/InterfaceProvider.h"

namespace tk::body {

/// Owns proxy adapters from its waking to its destruction.
class LivingProxyAdapterContainer : public Component, public ForwardedSettings {
public:
    SolutionSettingsProvider settingsProvider;

private:
    virtual void CreateProxyAdapters() = 0;
    virtual void DisposeProxyAdapters() = 0;

    void Awake() final { CreateProxyAdapters(); }
    void OnDestroy() final { DisposeProxyAdapters(); }
    const ISolutionSettings& Settings() const final { return settingsProvider; }
};

/// Owns engine adapters, which are ready and ticked while it is enabled.
class LivingEngineAdapterContainer : public Component {
    virtual void CreateAdapters() = 0;
    virtual void TickAdapters() = 0;
    virtual void ReadyAdapters() = 0;
    virtual void DisposeAdapters() = 0;

    void Awake() final { CreateAdapters(); }
    void OnEnable() final { ReadyAdapters(); }
    void Update() final { TickAdapters(); }
    void OnDisable() final { DisposeAdapters(); }
};

class SolutionBase : public LivingEngineAdapterContainer, public ForwardedSettings {
public:
    SolutionSettingsProvider adapterSettingsProvider;

private:
    const ISolutionSettings& Settings() const final { return adapterSettingsProvider; }
};

/// Owns adapters built on other solutions, from its waking to its destruction.
class DerivativeSolution : public Component, public ForwardedSettings {
public:
    SolutionSettingsProvider adapterSettingsProvider;

private:
    virtual void CreateAdapters() = 0;
    virtual void DisposeAdapters() = 0;

    void Awake() final { CreateAdapters(); }
    void OnDestroy() final { DisposeAdapters(); }
    const ISolutionSettings& Settings() const final { return adapterSettingsProvider; }
};

}  // namespace tk::body
