#pragma once

#include <stdexcept>

#include "bodytracking/core/Landmark.h"
#include "bodytracking/core/Lifecycle.h"

namespace tk::body {

/// Body-tracking data, read by group (a person, a hand, a camera) and by identifier within the group.
template <class Identifier, class Data>
class IProvider : public Linkable {
public:
    using ProviderType = IProvider;
    using DataType = Data;

    /// Null while the provider has nothing to report on, as before its component wakes.
    virtual IProviderLifecycle* Lifecycle() = 0;
    virtual int GroupSize() const = 0;
    virtual int DataCount() const = 0;
    /// False when the data would have to come from something that does not exist, or no longer does.
    virtual bool CanRead(int /*group*/) const { return true; }

    const Data& Get(int group, int index) const { return Read(group, index); }
    const Data& Get(int group, Identifier identifier) const { return Read(group, static_cast<int>(identifier)); }

    /// The lifecycle, for a caller that cannot do without one.
    IProviderLifecycle& Events() {
        if (IProviderLifecycle* lifecycle = Lifecycle()) return *lifecycle;
        throw std::logic_error("The provider has no lifecycle: it is missing, or has not woken yet.");
    }

private:
    virtual const Data& Read(int group, int index) const = 0;
};

template <class Identifier>
class ILandmarkProvider : public IProvider<Identifier, Landmark> {
public:
    GroupEvent& OnLandmarksUpdated() { return this->Events().OnUpdated(); }
    ReadyEvent& OnLandmarksReady() { return this->Events().OnReady(); }
    GroupEvent& OnLandmarksDisposed() { return this->Events().OnDisposed(); }
    GroupEvent& OnLandmarksResumed() { return this->Events().OnResumed(); }
    GroupEvent& OnLandmarksTimedOut() { return this->Events().OnTimedOut(); }
};

template <class Identifier>
class INormalizedLandmarkProvider : public IProvider<Identifier, NormalizedLandmark> {
public:
    GroupEvent& OnNormalizedLandmarksUpdated() { return this->Events().OnUpdated(); }
    ReadyEvent& OnNormalizedLandmarksReady() { return this->Events().OnReady(); }
    GroupEvent& OnNormalizedLandmarksDisposed() { return this->Events().OnDisposed(); }
    GroupEvent& OnNormalizedLandmarksResumed() { return this->Events().OnResumed(); }
    GroupEvent& OnNormalizedLandmarksTimedOut() { return this->Events().OnTimedOut(); }
};

template <class Identifier, class Joint>
class IJointProvider : public IProvider<Identifier, Joint> {
public:
    ReadyEvent& OnJointsReady() { return this->Events().OnReady(); }
    GroupEvent& OnJointsDisposed() { return this->Events().OnDisposed(); }
    GroupEvent& OnJointsResumed() { return this->Events().OnResumed(); }
    GroupEvent& OnUpdated() { return this->Events().OnUpdated(); }
    GroupEvent& OnJointsTimedOut() { return this->Events().OnTimedOut(); }

    /// The puppet's own joint, whatever the mirror setting.
    virtual const Joint& GetAbsoluteJoint(int group, Identifier joint) const = 0;
};

/// Implements a provider interface by passing every call on. A class that offers several interfaces has one such
/// base for each, which is how it comes to have several `Get`s that differ only in their result.
template <class Interface>
class Forwarding : public Interface {
public:
    using Inner = typename Interface::ProviderType;

    IProviderLifecycle* Lifecycle() override {
        Inner* inner = Target();
        return inner ? inner->Lifecycle() : nullptr;
    }
    int GroupSize() const override { return Required().GroupSize(); }
    int DataCount() const override { return Required().DataCount(); }
    bool CanRead(int group) const override { return target && target->CanRead(group); }

protected:
    void ForwardTo(Inner* inner) { target = inner; }

private:
    virtual Inner* Target() const { return target.Get(); }
    const typename Interface::DataType& Read(int group, int index) const final { return Required().Get(group, index); }
    Inner& Required() const {
        if (Inner* inner = Target()) return *inner;
        throw std::logic_error("The provider is missing, or has not woken yet.");
    }

    Link<Inner> target;
};

/// The base of a component that offers the same points both in the world and in the picture.
template <class Identifier>
class LandmarkSource : public Forwarding<ILandmarkProvider<Identifier>>,
                       public Forwarding<INormalizedLandmarkProvider<Identifier>> {
public:
    ILandmarkProvider<Identifier>& Landmarks() { return *this; }
    INormalizedLandmarkProvider<Identifier>& NormalizedLandmarks() { return *this; }

protected:
    void Publish(IProvider<Identifier, Landmark>* world, IProvider<Identifier, NormalizedLandmark>* normalized) {
        Forwarding<ILandmarkProvider<Identifier>>::ForwardTo(world);
        Forwarding<INormalizedLandmarkProvider<Identifier>>::ForwardTo(normalized);
    }
};

}  // namespace tk::body
