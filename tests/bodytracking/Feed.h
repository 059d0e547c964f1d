/*
 * Gives body tracking tests a landmark source they can drive by hand, and a record of the
 * lifecycle events that follow. A Feed publishes a world and a normalized adapter when it awakes;
 * Push then sends the same points through both. EventRecord listens to one lifecycle and turns its
 * callbacks into text that a test can compare.
 */
#pragma once

#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/core/InterfaceProvider.h"
#include "bodytracking/core/adapters/BackendAdapter.h"
#include "support/Phone.h"

namespace tk::body {

/// A source that publishes the points a test hands it.
template <class Identifier, int Groups>
class Feed : public Component, public LandmarkSource<Identifier>, public ISolutionSettings {
public:
    using Points = std::array<Vec3, kEnumSize<Identifier>>;

    template <class Data>
    class Adapter : public BackendAdapter<Points, Identifier, Data> {
    public:
        explicit Adapter(Feed& owner) : BackendAdapter<Points, Identifier, Data>(Groups, owner), feed(owner) {}

    private:
        void SelfUpdate(int group, const Points& points) override {
            // The points pass unchanged into both kinds of data, and the one `presence` fills both
            // remaining values of each landmark.
            for (int i = 0; i < this->DataCount(); ++i) this->Set(group, i, {points[i], feed.presence, feed.presence});
        }
        Feed& feed;
    };

    bool mirror = false;
    float presence = 1;
    // Empty until Awake, because an adapter needs its owner to be built. Push reads both without
    // checking, so the feed must have been added to a phone first.
    std::optional<Adapter<Landmark>> world;
    std::optional<Adapter<NormalizedLandmark>> normalized;

    void Push(const Points& points, int group = 0) {
        world->Update(group, points);
        normalized->Update(group, points);
    }
    void PushAllAt(Vec3 position, int group = 0) {
        Points points;
        points.fill(position);
        Push(points, group);
    }

    int Width() const override { return 640; }
    int Height() const override { return 480; }
    bool PerspectiveFlip() const override { return false; }
    bool Mirror() const override { return mirror; }

private:
    // Publishes pointers to the adapters inside this object, so they must stay where they are for
    // as long as the source is in use.
    void Awake() override { this->Publish(&world.emplace(*this), &normalized.emplace(*this)); }
    // Every group becomes ready at once on enabling and is disposed of on disabling, with no
    // points needed.
    void OnEnable() override {
        world->ReadyAll();
        normalized->ReadyAll();
    }
    void OnDisable() override {
        world->DisposeAll();
        normalized->DisposeAll();
    }
};

using PoseFeed = Feed<PoseLandmarks, 1>;
using HandsFeed = Feed<HandLandmarks, 2>;

/// Writes down a lifecycle's events, as in "Ready0 Resumed0 Updated0".
class EventRecord : public Tracked {
public:
    explicit EventRecord(IProviderLifecycle& lifecycle) {
        // The inner function outlives this call, so it holds copies of `what` and `this` and no
        // reference to a local.
        const auto noting = [this](const char* what) { return [=, this](int group) { Note(what, group); }; };
        lifecycle.OnReady().Add(*this, noting("Ready"));
        lifecycle.OnResumed().Add(*this, noting("Resumed"));
        lifecycle.OnUpdated().Add(*this, noting("Updated"));
        lifecycle.OnTimedOut().Add(*this, noting("TimedOut"));
        lifecycle.OnDisposed().Add(*this, noting("Disposed"));
    }

    // A space goes before every entry but the first: Ready and then Updated for group 1 give
    // "Ready1 Updated1".
    void Note(std::string_view what, int group) { text += fmt::format("{}{}{}", text.empty() ? "" : " ", what, group); }
    /// What has happened since the last call.
    std::string Take() { return std::exchange(text, {}); }

private:
    std::string text;
};

/// A phone on which body tracking has started.
struct BodyTest : testing::Test {
    test::Phone phone;
    // Initialised after `phone`, which it needs, so the order of these two members matters.
    Bodyloom& main = phone.Add<Bodyloom>();
};

MATCHER_P(Says, text, "") { return std::string_view(arg.what()) == text; }

}  // namespace tk::body
