#pragma once

#include "bodytracking/core/Helpers.h"
#include "bodytracking/core/Provider.h"
#include "bodytracking/core/SolutionSettings.h"

namespace tk::body {

void LogMissingInterface(const std::type_info& interface, const SceneObject* object);

/// How one component names another by interface: a scene object, and the first component on it that implements T.
/// What was found is kept for as long as it lives.
template <class T>
class InterfaceProvider {
public:
    Ref<SceneObject> provider;

    InterfaceProvider() = default;
    explicit InterfaceProvider(SceneObject& object) : provider(object) {}

    SceneObject* Source() const { return provider.Get(); }
    /// Logs nothing.
    bool HasInterface() const {
        if (_provider && watched && !implementer) _provider = nullptr;
        if (!_provider) Cache(Helpers::GetInterface<T>(Source(), true));
        return _provider != nullptr;
    }
    bool Null() const { return !HasInterface(); }
    /// Logs an error when there is none.
    T* Provider() const {
        if (Null()) LogMissingInterface(typeid(T), Source());
        return _provider;
    }
    /// Like Provider, but then throws.
    T& Resolved() const {
        if (T* found = Provider()) return *found;
        throw std::logic_error("The provider is null.");
    }

    void Set(SceneObject& object) {
        provider = object;
        Reset();
        Provider();
    }
    /// Takes the interface as given. One that is neither a component's nor a provider must outlive this reference.
    void Set(T* interface, SceneObject* object = nullptr) {
        Cache(interface);
        if (object) provider = object;
    }
    void Reset() { _provider = nullptr; }

private:
    void Cache(T* found) const {
        _provider = found;
        if constexpr (std::is_base_of_v<Linkable, T>) {
            implementer = Link<T>(found).Lifetime();
        } else {
            implementer = dynamic_cast<const Tracked*>(found);
        }
        watched = static_cast<bool>(implementer);
    }

    mutable T* _provider = nullptr;
    mutable Ref<const Tracked> implementer;
    mutable bool watched = false;
};

namespace Helpers {

template <class T>
bool IsNull(const InterfaceProvider<T>& reference) {
    return reference.Null();
}

template <class T>
T* Nullable(const InterfaceProvider<T>& reference) {
    return reference.Null() ? nullptr : reference.Provider();
}

}  // namespace Helpers

/// A reference that can stand wherever the provider it names is expected.
template <class Interface>
class ProviderReference : public InterfaceProvider<Interface>, public Forwarding<Interface> {
public:
    bool CanRead(int group) const final { return this->HasInterface() && this->Provider()->CanRead(group); }

private:
    Interface* Target() const final { return &this->Resolved(); }
};

template <class Identifier>
using LandmarkProvider = ProviderReference<ILandmarkProvider<Identifier>>;
template <class Identifier>
using NormalizedLandmarkProvider = ProviderReference<INormalizedLandmarkProvider<Identifier>>;

template <class Identifier, class Joint>
class PuppetJointProvider : public ProviderReference<IJointProvider<Identifier, Joint>> {
public:
    const Joint& GetAbsoluteJoint(int group, Identifier joint) const final {
        return this->Resolved().GetAbsoluteJoint(group, joint);
    }
};

class LifecycleProvider : public InterfaceProvider<IProviderLifecycle>, public ForwardedLifecycle {
    IProviderLifecycle& Followed() const final { return Resolved(); }
};

class SolutionSettingsProvider : public InterfaceProvider<ISolutionSettings>, public ForwardedSettings {
    const ISolutionSettings& Settings() const final { return Resolved(); }
};

}  // namespace tk::body
