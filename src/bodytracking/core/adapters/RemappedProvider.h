/*
 * Renumbers the groups of other providers, and lets a setting pick one of two such renumberings.
 * Reads go from outer to inner: the entry is looked up by its outer number and its provider is
 * asked for the inner one. Events go the other way: an entry listens to its provider and fires the
 * remapper's own event under the outer number. Ready starts that listening and Dispose stops it,
 * while reads need neither. The reactive provider holds two remappers and asks the setting again
 * at each read.
 */
#pragma once

#include <list>
#include <map>
#include <vector>

#include "bodytracking/core/Provider.h"
#include "bodytracking/core/SolutionSettings.h"
#include "platform/device/Log.h"

namespace tk::body {

/// Presents groups of other providers ("inner") under new numbers ("outer", 0 to N-1), data and events alike. It
/// keeps no data, and hears nothing until it is readied.
template <class Identifier, class Data>
class RemappedProvider : public IProvider<Identifier, Data>, public LifecycleEvents {
public:
    using Wrapped = IProvider<Identifier, Data>;
    struct Entry {
        int outer;
        Wrapped* provider;
        int inner;
    };

    /// One entry's hold on its provider.
    class ProviderWrapper {
    public:
        const Link<Wrapped> Wrap;
        RemappedProvider& Remapper;
        const int outer, inner;

        ProviderWrapper(RemappedProvider& remapper, const Entry& entry)
            : Wrap(entry.provider), Remapper(remapper), outer(entry.outer), inner(entry.inner) {}

        void Ready() {
            if (readied) return;
            IProviderLifecycle& lifecycle = Wrap->Events();
            // One subscriber goes with all five handlers, so the single End in Dispose covers them
            // together.
            const Tracked& subscriber = readied.Renew();
            lifecycle.OnDisposed().Add(subscriber, RelayTo(Remapper.OnDisposed()));
            lifecycle.OnTimedOut().Add(subscriber, RelayTo(Remapper.OnTimedOut()));
            lifecycle.OnUpdated().Add(subscriber, RelayTo(Remapper.OnUpdated()));
            lifecycle.OnResumed().Add(subscriber, RelayTo(Remapper.OnResumed()));
            lifecycle.OnReady().Add(subscriber, RelayTo(Remapper.OnReady()));
        }
        void Dispose() { readied.End(); }

    private:
        // Entries subscribe one by one, even when several share a provider, so an entry also hears
        // of groups that are not its own. The lookup by its own address drops those. With {0, P,
        // 1} and {1, P, 0}, an event for group 1 of P makes the first entry fire 0, while the
        // second finds nothing. The handler holds `this` and a reference to the event, so the
        // wrapper must stay at its address while subscribed.
        GroupEvent::Handler RelayTo(auto& event) const {
            return [this, &event](int group) {
                const auto found = Remapper.InverseMapping.find({this, group});
                if (found != Remapper.InverseMapping.end()) event.Fire(found->second);
            };
        }

        Subscription readied;
    };

    // Needs an entry for outer group 0, or Mapped throws std::out_of_range. The data count of that
    // entry's provider stands for all groups, so the providers must agree on it.
    explicit RemappedProvider(const std::vector<Entry>& remapping) {
        for (const Entry& entry : remapping) Map(entry);
        dataCount = Mapped(0).Wrap->DataCount();
    }
    /// Pairs of outer and inner group, all of one provider.
    RemappedProvider(Wrapped* wrap, const std::vector<std::pair<int, int>>& remapping)
        : dataCount(Link<Wrapped>(wrap)->DataCount()) {
        for (const auto& [outer, inner] : remapping) Map({outer, wrap, inner});
    }

    void Ready() {
        for (ProviderWrapper& wrapper : Remapping) wrapper.Ready();
    }
    void Dispose() {
        for (ProviderWrapper& wrapper : Remapping) wrapper.Dispose();
    }
    /// Null for an outer group that is not mapped.
    const ProviderWrapper* TryGetMapping(int group) const {
        // A linear search in entry order: if two entries share an outer number, the first one
        // answers.
        const auto found = std::ranges::find(Remapping, group, &ProviderWrapper::outer);
        return found == Remapping.end() ? nullptr : &*found;
    }

    IProviderLifecycle* Lifecycle() override { return this; }
    int GroupSize() const override { return static_cast<int>(Remapping.size()); }
    int DataCount() const override { return dataCount; }
    // An empty link makes the group unreadable, which is an ordinary answer; an outer group that
    // is not mapped throws in Mapped.
    bool CanRead(int group) const override {
        const ProviderWrapper& wrapper = Mapped(group);
        return wrapper.Wrap && wrapper.Wrap->CanRead(wrapper.inner);
    }
    bool IsReady(int group) const override { return Ask(group, &IProviderLifecycle::IsReady); }
    // An unreadable group counts as disposed, while IsReady and IsAlive answer false for it.
    bool IsDisposed(int group) const override { return !CanRead(group) || Ask(group, &IProviderLifecycle::IsDisposed); }
    bool IsAlive(int group) const override { return Ask(group, &IProviderLifecycle::IsAlive); }

private:
    // The wrapper's address is half of the key, and its handlers capture it too. The std::list
    // keeps that address valid as more entries are added, where a std::vector would move its
    // elements on growing.
    void Map(const Entry& entry) { InverseMapping[{&Remapping.emplace_back(*this, entry), entry.inner}] = entry.outer; }
    const Data& Read(int group, int index) const override {
        const ProviderWrapper& wrapper = Mapped(group);
        return wrapper.Wrap->Get(wrapper.inner, index);
    }
    // Tests CanRead first, so that Events is not reached through an empty link.
    bool Ask(int group, bool (IProviderLifecycle::*question)(int) const) const {
        const ProviderWrapper& wrapper = Mapped(group);
        return CanRead(group) && (wrapper.Wrap->Events().*question)(wrapper.inner);
    }
    const ProviderWrapper& Mapped(int group) const {
        if (const ProviderWrapper* wrapper = TryGetMapping(group)) return *wrapper;
        throw std::out_of_range(fmt::format("Internal group {0} does not exist.", group));
    }

    std::list<ProviderWrapper> Remapping;
    std::map<std::pair<const ProviderWrapper*, int>, int> InverseMapping;  ///< from inner to outer group
    int dataCount = 0;
};

/// Two remappings, chosen between at every read by the mirror setting. Its own events and states are always the
/// standard one's; `Lifecycle` gives those of the one that is current when asked.
template <class Identifier, class Data>
class ReactiveRemappedProvider : public IProvider<Identifier, Data>, public ForwardedLifecycle {
public:
    using Remapper = RemappedProvider<Identifier, Data>;
    using Map = std::vector<typename Remapper::Entry>;

    /// The settings must outlive this provider.
    ReactiveRemappedProvider(const ISolutionSettings& chooser, const Map& standardMap, const Map& mirroredMap)
        : settings(chooser), standard(standardMap), mirrored(mirroredMap) {}

    // Both are readied whatever the setting says, so after a switch the other one is already
    // listening.
    void Ready() {
        standard.Ready();
        mirrored.Ready();
    }
    void Dispose() {
        standard.Dispose();
        mirrored.Dispose();
    }

    // A caller that keeps this pointer stays with the same remapper after the setting changes.
    IProviderLifecycle* Lifecycle() override { return &Current(); }
    int GroupSize() const override { return Current().GroupSize(); }
    int DataCount() const override { return Current().DataCount(); }
    bool CanRead(int group) const override { return Current().CanRead(group); }

private:
    const Data& Read(int group, int index) const override { return Current().Get(group, index); }
    IProviderLifecycle& Followed() const override { return standard; }
    // Take standard entries {0, P, 0}, {1, P, 1} and mirrored ones {0, P, 1}, {1, P, 0}: outer
    // group 0 reads group 0 of P until Mirror() turns true, then group 1. The choice is not
    // cached, so two reads around a change can come from different maps.
    Remapper& Current() const { return settings.Mirror() ? mirrored : standard; }

    const ISolutionSettings& settings;
    // Mutable because const methods hand out non-const references to them.
    mutable Remapper standard, mirrored;
};

}  // namespace tk::body
