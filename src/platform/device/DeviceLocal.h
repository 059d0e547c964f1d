#pragma once

#include "platform/device/Device.h"

namespace tk {

/// A static variable of which each device has its own: `static inline DeviceLocal<std::string> PendingName;`.
template <class T>
class DeviceLocal {
public:
    T& operator*() const {
        Device& device = Device::Current();
        if (!device.Slot(slot)) device.Fill(slot, std::make_shared<T>());
        return *static_cast<T*>(device.Slot(slot));
    }
    T* operator->() const { return &**this; }

private:
    std::size_t slot = Device::NewSlot();
};

/// A component's shared instance on the current device: `static inline Singleton<GameManager> instance;`.
/// It reads as empty once that component is destroyed.
template <class T>
class Singleton {
public:
    Singleton& operator=(T* component) {
        *stored = component;
        return *this;
    }
    /// For components that keep their first instance: a later one has its object destroyed and gets false.
    bool Claim(T& candidate) {
        if (*this && Get() != &candidate) {
            candidate.object().Destroy();
            return false;
        }
        *stored = candidate;
        return true;
    }

    T* Get() const { return stored->Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return stored->operator->(); }
    T& operator*() const { return **stored; }

private:
    DeviceLocal<Ref<T>> stored;
};

}  // namespace tk
