/*
 * Drives adapters, proxies and solutions from scripted feeds and compares the calls they make, as
 * text, with the expected order. The first tests use a bare adapter and call its triggers by hand;
 * later ones let frames carry data from a feed through a solution, and for hands through a pair on
 * top of two solutions. An event record gathers calls until Take empties it, so each check sees
 * only what happened since the last Take. Time comes from the test phone, so a group ages only
 * when a test steps or runs frames.
 */
#include "bodytracking/Feed.h"
#include "bodytracking/core/Solutions.h"
#include "bodytracking/core/adapters/ProxyAdapter.h"

namespace tk::body {
namespace {

/// Notes its hooks among its events.
class Probe : public AdapterBase<float, Handedness, float> {
public:
    // The base gets two groups, 0 and 1. A probe built with the default threshold follows
    // providerAliveThreshold of the main component, while an explicit number overrides it.
    explicit Probe(float threshold = kDefaultAliveThreshold) : AdapterBase(2, threshold) {}
    using AdapterBase::Dispose, AdapterBase::Ready, AdapterBase::Tick, AdapterBase::Update;

    // The record listens to the adapter that owns it, and the hooks below write into the same
    // record. That puts hooks and events in one string, so their order relative to each other can
    // be checked.
    EventRecord events{*this};

private:
    void SelfReady(int group) override { events.Note("ready", group); }
    void SelfDispose(int group) override { events.Note("dispose", group); }
    void SelfTimeout(int group) override { events.Note("timeout", group); }
    void SelfResume(int group) override { events.Note("resume", group); }
    void SelfUpdate(int group, const float& from) override {
        // Only data index 0 is written, which is enough to count as an update.
        Set(group, 0, from);
        events.Note("update", group);
    }
};

TEST_F(BodyTest, EveryStateAnswersEveryTriggerInOrder) {
    // Triggers: Ready, Update, Tick past the threshold, Dispose. Hooks are in lower case.
    const std::string fresh, waiting = "R", alive = "RU", stale = "RUT", disposed = "RUD";
    // Ready, resume, update and timeout run the hook before the event, but dispose raises its
    // event first and runs the hook last. An update that finds its group not alive resumes it
    // before updating.
    const std::string revival = "resume0 Resumed0 update0 Updated0", end = "Disposed0 dispose0";
    const struct {
        std::string state;
        char trigger;
        std::string calls;
        bool ready, alive;
    } cases[] = {
        {fresh, 'R', "ready0 Ready0", true, false},
        {fresh, 'U', "", false, false},
        {fresh, 'T', "", false, false},
        {fresh, 'D', "", false, false},
        {waiting, 'R', "", true, false},
        {waiting, 'U', revival, true, true},
        {waiting, 'T', "", true, false},
        {waiting, 'D', "timeout0 TimedOut0 " + end, false, false},
        {alive, 'R', "", true, true},
        {alive, 'U', "update0 Updated0", true, true},
        {alive, 'T', "timeout0 TimedOut0", true, false},
        {alive, 'D', "timeout0 TimedOut0 " + end, false, false},
        {stale, 'R', "", true, false},
        {stale, 'U', revival, true, true},
        {stale, 'T', "", true, false},
        {stale, 'D', end, false, false},
        {disposed, 'R', "ready0 Ready0", true, false},
        {disposed, 'U', "", false, false},
        {disposed, 'T', "", false, false},
        {disposed, 'D', "", false, false},
        {disposed + "R", 'D', end, false, false},
    };
    // Each state is the string of triggers that leads to it, replayed on a new probe. For the
    // state "RUT" and the trigger 'U' the loop runs R, U, T, U.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state + " then " + c.trigger);
        Probe probe;
        for (const char trigger : c.state + c.trigger) {
            // Emptying the record before each trigger drops the calls of the triggers that built
            // the state, so only those of the last one are left for the comparison.
            probe.events.Take();
            if (trigger == 'R') probe.Ready(0);
            if (trigger == 'U') probe.Update(0, 1);
            if (trigger == 'D') probe.Dispose(0);
            if (trigger != 'T') continue;
            phone.Step(1.5);
            probe.Tick(0);
        }
        EXPECT_EQ(probe.events.Take(), c.calls);
        EXPECT_EQ(probe.IsReady(0), c.ready);
        EXPECT_EQ(probe.IsAlive(0), c.alive);
        // Timed out is the plain opposite of alive, so a group that was never readied or is
        // disposed counts as timed out as well.
        EXPECT_EQ(probe.IsTimedOut(0), !c.alive);
    }
}

TEST_F(BodyTest, AGroupTimesOutOnlyStrictlyAfterItsThreshold) {
    // Set before the probes exist, so that the first one has the 2 seconds as its default.
    main.providerAliveThreshold = 2;
    Probe usual, hasty(0.5f);
    for (auto [probe, threshold] : {std::pair(&usual, 2.0), std::pair(&hasty, 0.5)}) {
        probe->Ready(0);
        probe->Update(0, 1);
        phone.Step(threshold);
        probe->Tick(0);
        EXPECT_TRUE(probe->IsAlive(0));
        // At exactly the threshold the group is still alive, and one 64th of a second more ends
        // it. A 64th is a power of two, so a sum such as 0.5 + 0.015625 has no rounding that could
        // blur the limit.
        phone.Step(1.0 / 64);
        probe->Tick(0);
        EXPECT_FALSE(probe->IsAlive(0));
    }
}

TEST_F(BodyTest, AnAdapterReplaysReadyGroupsRefusesOthersAndReportsThoseLeftReady) {
    {
        // The inner scope destroys the probe before the log is read, since the complaint comes
        // from its destruction.
        Probe probe;
        probe.Ready(1);
        probe.Ready(0);
        probe.events.Take();
        // A late subscriber is told of the groups that are ready already, in the order of their
        // numbers and not in that of their readying, which was 1 and then 0. The earlier
        // subscriber hears nothing of this replay.
        EXPECT_EQ(EventRecord(probe).Take(), "Ready0 Ready1");
        EXPECT_EQ(probe.events.Take(), "");
        EXPECT_THAT([&] { probe.Get(2, 0); }, testing::Throws<std::out_of_range>(Says("Group is invalid 2")));
        // Group 0 is ready here, so it is the data index 2 that gets refused.
        EXPECT_THROW(probe.Get(0, 2), std::out_of_range);
        // Group 1 stays ready on purpose: the one complaint must name g=1.
        probe.Dispose(0);
    }
    EXPECT_EQ(phone.CountLogged("not properly disposed"), 1);
    EXPECT_TRUE(phone.Logged("Bodyloom [Probe]: This adapter was not properly disposed before being destroyed g=1"));
}

TEST_F(BodyTest, HandlersMayDestroySubscribersAndDisposeTheGroupWhileAnEventIsRaised) {
    Probe probe;
    std::unique_ptr<EventRecord> doomed, born;
    // This handler subscribes before the doomed record does, so it destroys a subscriber whose
    // turn in the same raise has yet to come. The record born inside the raise gets the replayed
    // Ready0 but not the Updated0 under way.
    probe.OnUpdated().Add([&](int) {
        doomed.reset();
        born = std::make_unique<EventRecord>(probe);
    });
    doomed = std::make_unique<EventRecord>(probe);
    probe.Ready(0);
    probe.Update(0, 1);
    EXPECT_EQ(born->Take(), "Ready0");

    // Dispose of a ready group raises TimedOut first, and this handler then calls Dispose again
    // from inside it. The group must still be disposed once, not twice.
    probe.OnTimedOut().Add([&](int group) { probe.Dispose(group); });
    probe.Ready(1);
    probe.events.Take();
    probe.Dispose(1);
    EXPECT_EQ(probe.events.Take(), "timeout1 TimedOut1 Disposed1 dispose1");
}

class Copy : public ProxyAdapter<PoseLandmarks, Landmark, PoseLandmarks, Landmark> {
public:
    using ProxyAdapter::ProxyAdapter;

private:
    void SelfUpdate(int group, const Source& from) override { PassthroughConversion(group, from); }
};

TEST_F(BodyTest, AProxyWaitsForItsSourceAndThenFollowsItWithinEachCall) {
    LandmarkProvider<PoseLandmarks> reference;
    // The proxy is made while the reference is still empty. Two frames without a source must pass
    // without an event.
    const auto proxy = CreateProxy<Copy>(1, &reference);
    EventRecord events(*proxy);
    phone.RunFrames(2);
    auto& feed = phone.Add<PoseFeed>();
    reference.Set(feed.object());
    phone.RunFrames();
    // No frame runs between this push and the next check, so the proxy has to follow inside the
    // call itself.
    feed.PushAllAt(kUp);
    EXPECT_EQ(events.Take(), "Ready0 Resumed0 Updated0");
    EXPECT_EQ(proxy->Get(0, PoseLandmarks::RIGHT_FOOT).Position, kUp);
    phone.RunFor(1.1f);
    EXPECT_FALSE(feed.world->IsAlive(0));
    proxy->DisposeAll();
    // Turning the feed off and on after DisposeAll must not ready the proxy again; otherwise more
    // events would follow Disposed0.
    feed.SetEnabled(false);
    feed.SetEnabled(true);
    EXPECT_EQ(events.Take(), "TimedOut0 Disposed0");
}

TEST_F(BodyTest, ABackendAdapterComplainsWhenItsOwnerWentFirst) {
    auto& owner = phone.Add<PoseFeed>();
    PoseFeed::Adapter<Landmark> adapter(owner);
    adapter.ReadyAll();
    owner.object().Destroy();
    phone.RunFrames();
    adapter.DisposeAll();
    EXPECT_TRUE(phone.Logged("Adapter should be disposed before destroying adapter owner."));
}

// The members depend on their order: the solution's setup reads the feed, and the record
// subscribes to the solution. Moving one up would use a member before it is initialized.
struct Solving : BodyTest {
    PoseFeed& feed = phone.Add<PoseFeed>();
    PoseSolution& solution = phone.Add<PoseSolution>([this](PoseSolution& s) {
        s.landmarkProvider.Set(feed.object());
        s.normalizedLandmarkProvider.Set(feed.object());
    });
    EventRecord events{solution.Landmarks().Events()};

    // The result holds everything since the last Take, including what happened before these
    // frames. Tests also call it just to clear the record.
    std::string AfterFrames(int count) {
        phone.RunFrames(count);
        return events.Take();
    }
};

TEST_F(Solving, ASolutionUpdatesOnceAFrameWhileItsSourceIsFresh) {
    // Three pushes before one frame count as a single update, and the next frame updates again
    // without a new push.
    for (int i = 0; i < 3; ++i) feed.PushAllAt(kUp);
    EXPECT_EQ(AfterFrames(2), "Ready0 Resumed0 Updated0 Updated0");
    AfterFrames(56);
    // This is frame 59, about 0.98 seconds after the push at 60 frames a second. The ten after it
    // reach 1.15 seconds, by when the source has gone stale.
    EXPECT_EQ(AfterFrames(1), "Updated0");
    EXPECT_THAT(AfterFrames(10), testing::EndsWith("TimedOut0"));
    EXPECT_EQ(solution.NormalizedLandmarks().Get(0, PoseLandmarks::NOSE), (NormalizedLandmark{kUp, 1, 1}));
}

TEST_F(Solving, TheSourcesDisposeAndReadyAreAppliedAtTicksEvenWhenBothComeAtOnce) {
    feed.PushAllAt(kUp);
    AfterFrames(1);
    feed.SetEnabled(false);
    feed.SetEnabled(true);
    // The solution has not ticked yet, so it shows nothing of the change. The next tick updates
    // once more and applies the dispose; Ready0 waits for the tick after that.
    EXPECT_EQ(events.Take(), "");
    EXPECT_EQ(AfterFrames(1), "Updated0 TimedOut0 Disposed0");
    EXPECT_EQ(AfterFrames(1), "Ready0");
}

TEST_F(Solving, ADisabledSolutionHearsNothingAndReadiesOnceItsSourceIs) {
    feed.PushAllAt(kUp);
    AfterFrames(1);
    solution.SetEnabled(false);
    feed.SetEnabled(false);
    solution.SetEnabled(true);
    // No Ready0 appears although the solution is enabled again, because its source is still off.
    EXPECT_EQ(AfterFrames(2), "TimedOut0 Disposed0");
    feed.SetEnabled(true);
    EXPECT_EQ(AfterFrames(1), "Ready0");
}

TEST_F(Solving, ADestroyedSourceIsNotReadAgain) {
    feed.PushAllAt(kUp);
    feed.object().Destroy();
    AfterFrames(1);
    EXPECT_EQ(AfterFrames(2), "TimedOut0 Disposed0");
    EXPECT_FALSE(phone.Logged("error"));
}

TEST_F(BodyTest, HandSolutionsPickOneHandEachAndThePairSwapsThemInAMirror) {
    auto& feed = phone.Add<HandsFeed>();
    const auto solve = [&](Handedness hand) -> HandSolution& {
        return phone.Add<HandSolution>([&](HandSolution& s) {
            s.handedness = hand;
            s.landmarkProvider.Set(feed.object());
            s.normalizedLandmarkProvider.Set(feed.object());
        });
    };
    HandSolution &left = solve(Handedness::LEFT), &right = solve(Handedness::RIGHT);
    auto& pair = phone.Add<PairHandSolution>([&](PairHandSolution& s) {
        s.adapterSettingsProvider.Set(feed.object());
        s.leftHandLandmarkProvider.Set(left.object());
        s.rightHandLandmarkProvider.Set(right.object());
        s.leftHandNormalizedLandmarkProvider.Set(left.object());
        s.rightHandNormalizedLandmarkProvider.Set(right.object());
    });
    EventRecord leftEvents(left.Landmarks().Events()), pairEvents(pair.Landmarks().Events());

    feed.PushAllAt(kRight, GroupOf(Handedness::RIGHT));
    phone.RunFrames();
    EXPECT_EQ(leftEvents.Take(), "Ready0");
    // One frame brings the data through the hand solution and on into the pair, where group 0 is
    // the left hand and group 1 the right. Both get ready, but only the right one has data to
    // resume with.
    EXPECT_EQ(pairEvents.Take(), "Ready0 Ready1 Resumed1 Updated1");
    EXPECT_EQ(pair.Landmarks().Get(1, HandLandmarks::WRIST).Position, kRight);
    // No frame runs after this. The swap happens on reading, so group 0 at once gives the right
    // hand's data and its alive state.
    feed.mirror = true;
    EXPECT_EQ(pair.NormalizedLandmarks().Get(0, HandLandmarks::WRIST).Position, kRight);
    EXPECT_TRUE(pair.Landmarks().Events().IsAlive(0));
    EXPECT_THAT([&] { pair.Landmarks().Get(2, 0); },
                testing::Throws<std::out_of_range>(Says("Internal group 2 does not exist.")));
}

TEST_F(BodyTest, AHandSolutionWithoutASourceLogsOnceAndProvidesNothing) {
    auto& solution = phone.Add<HandSolution>();
    phone.RunFrames(3);
    // Three frames meet the same lack of a source, yet it is logged once.
    EXPECT_EQ(phone.CountLogged("Failed to get ILandmarkProvider"), 1);
    EXPECT_EQ(solution.Landmarks().Lifecycle(), nullptr);
}

}  // namespace
}  // namespace tk::body
