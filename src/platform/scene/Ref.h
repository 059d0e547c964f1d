#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace tk {

/// The base of whatever a Ref can point at. Main thread only.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    template <class>
    friend class Ref;

    std::uint32_t* slot;  ///< holds a generation; slots are reused but never freed
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& target);

/// A reference that reads as empty once its target is destroyed. Using an empty one throws, which ends the
/// current callback with a line in the log. T may be incomplete where the Ref is only declared or tested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : target(pointer) {
        if (!pointer) return;
        slot = static_cast<const Tracked*>(pointer)->slot;
        generation = *slot;
    }
    Ref(T& object) : Ref(&object) {}
    template <class Derived>
    requires std::convertible_to<Derived*, T*> Ref(const Ref<Derived>& other) : Ref(other.Get()) {}

    T* Get() const { return slot && *slot == generation ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        if (!*this) ThrowEmptyRef(typeid(T*));
        return target;
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* target = nullptr;
    const std::uint32_t* slot = nullptr;
    std::uint32_t generation = 0;
};

}  // namespace tk
