#pragma once

#include <optional>

#include "platform/scene/Ref.h"

namespace tk::body {

/// The base of an interface that a Link can point at. Interfaces cannot be Tracked themselves, because one
/// component implements several.
class Linkable {
public:
    virtual ~Linkable() = default;

private:
    template <class>
    friend class Link;

    Tracked lifetime;
};

/// A pointer to an interface that reads as empty once the implementer is destroyed.
template <class Interface>
class Link {
public:
    Link() = default;
    Link(Interface* pointer) : target(pointer), lifetime(pointer ? &pointer->lifetime : nullptr) {}

    Interface* Get() const { return lifetime ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    Interface* operator->() const {
        if (!*this) ThrowEmptyRef(typeid(Interface*));
        return target;
    }
    Interface& operator*() const { return *operator->(); }
    const Ref<const Tracked>& Lifetime() const { return lifetime; }

private:
    Interface* target = nullptr;
    Ref<const Tracked> lifetime;
};

/// Stands in as the subscriber of any number of handlers, so that they can be ended together without reaching for
/// events whose source may be gone.
class Subscription {
public:
    /// Ends the earlier handlers, and returns the subscriber to add the new ones under.
    const Tracked& Renew() { return subscriber.emplace(); }
    void End() { subscriber.reset(); }
    explicit operator bool() const { return subscriber.has_value(); }

private:
    std::optional<Tracked> subscriber;
};

}  // namespace tk::body
