/*
 * Runs small scenes on a simulated phone and checks the order in which components, routines,
 * delayed calls, events and transforms act. Probe writes its callbacks to the phone's log, and a
 * test can hang an action on one of them, such as a throw or a destruction. The fixture's Calls
 * empties that log as it reads it, so an expectation sees what happened since the last reading.
 * Frames run when a test steps the phone, but activation and the first part of a routine act at
 * once.
 */
#include <malloc.h>

#include "support/Phone.h"

// Being weak, this symbol has a null address when no sanitizer runtime is linked, so it can be
// tested before it is called.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();  // NOLINT(bugprone-reserved-identifier)

namespace tk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Logs each callback as "<object> <callback>", and then does what the test asks.
class Probe : public Component {
public:
    static inline Singleton<Probe> instance;
    std::map<std::string, std::function<void()>> on;

    Routine Count(float seconds) {
        while (true) {
            // The tick comes before the wait, so the first is logged inside StartRoutine: over 2
            // s, Count(1) ticks at 0, 1 and 2 s.
            Note("tick");
            co_await Seconds(seconds);
        }
    }
    Routine Inner() {
        co_await NextFrame();
        Note("inner");
    }
    Routine Outer() {
        co_await Inner();
        Note("outer");
        co_await EndOfFrame();
        Note("end");
    }

private:
    void Note(const std::string& what) {
        Log("{} {}", object().name, what);
        // The name is looked up first, since indexing alone would insert an empty function, and
        // calling that throws.
        if (on.contains(what)) on[what]();
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("step"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class Lifecycle : public testing::Test {
protected:
    std::vector<std::string> Calls() { return std::exchange(phone.log, {}); }
    Probe& Started(std::string name) {
        Probe& probe = phone.scene.Create(std::move(name)).Add<Probe>();
        phone.Step(0);
        Calls();
        return probe;
    }

    Phone phone{{.scenes = {{"Other", [](Scene& scene) { scene.Create("new").Add<Probe>(); }}}}};
};

TEST_F(Lifecycle, WhatIsAssembledWakesWholeAndInOrder) {
    SceneObject* hidden = nullptr;
    phone.scene.Assemble([&] {
        phone.scene.Create("a").Add<Probe>();
        phone.scene.Create("off").Add<Probe>().SetEnabled(false);
        hidden = &phone.scene.Create("hidden");
        hidden->CreateChild("child").Add<Probe>();
        hidden->SetActive(false);
        EXPECT_THAT(Calls(), IsEmpty());
    });
    // A disabled component wakes but is not enabled. A child of an inactive object does neither
    // until that object is activated.
    EXPECT_THAT(Calls(), ElementsAre("a awake", "off awake", "a enable"));
    hidden->SetActive(true);
    hidden->SetActive(false);
    EXPECT_THAT(Calls(), ElementsAre("child awake", "child enable", "child disable"));
    phone.Step(0.03);
    EXPECT_THAT(Calls(), ElementsAre("a start", "a update", "a late"));
}

TEST_F(Lifecycle, AFrameRunsInItsOrder) {
    Probe& probe = Started("a");
    // Nothing is logged yet, as Outer goes straight into Inner, which waits for the next frame.
    // When Inner ends, Outer goes on within that same frame.
    probe.StartRoutine(probe.Outer());
    probe.CallAfter("call", 0, [] { Log("call"); });
    // Destruction waits for the end of the frame, so updates, drawing and Outer's last step still
    // come before disable and destroy.
    probe.object().Destroy();
    phone.Step(0.045, [] { Log("draw"); });
    EXPECT_THAT(Calls(), ElementsAre("a step", "a step", "a update", "a inner", "a outer", "call", "a late", "draw",
                                     "a end", "a disable", "a destroy"));
}

TEST_F(Lifecycle, AnObjectMayDestroyItselfFromAnyCallbackOrRoutine) {
    for (const char* when : {"awake", "enable", "start", "step", "update", "late", "tick", "inner"}) {
        const Ref<Probe> probe = phone.Add<Probe>([&](Probe& p) {
            p.object().CreateChild("child").Add<Probe>();
            // Asking again from within the destroy callback must not bring a second destroy.
            p.on[when] = p.on["destroy"] = [&p] { p.object().Destroy(); };
        });
        probe->StartRoutine(probe->Count(0));
        probe->StartRoutine(probe->Outer());
        phone.RunFrames(4);
        EXPECT_FALSE(probe) << when;
        EXPECT_EQ(phone.CountLogged("Probe destroy"), 1) << when;
        // What is destroyed before its first frame never starts: a routine's first step runs as it is started.
        const bool beforeItsFirstFrame =
            std::string_view(when) == "awake" || std::string_view(when) == "enable" || std::string_view(when) == "tick";
        EXPECT_EQ(phone.CountLogged("Probe start"), beforeItsFirstFrame ? 0 : 1) << when;
        EXPECT_THAT(phone.scene.Objects(), IsEmpty()) << when;
        EXPECT_THROW(probe->object(), std::logic_error);
        Calls();
    }
}

TEST_F(Lifecycle, RoutinesStopWithTheObjectAndDelayedCallsWithTheComponent) {
    Probe& probe = Started("a");
    const RoutineHandle counting = probe.StartRoutine(probe.Count(1));
    // Disabling the component leaves its routine ticking. Switching the object off is what ends
    // it, and switching it on again does not revive it.
    probe.SetEnabled(false);
    phone.RunFor(2);
    EXPECT_EQ(phone.CountLogged("tick"), 3);

    for (const char* name : {"kept", "cancelled"}) probe.CallAfter(name, 1, [name] { Log("{}", name); });
    probe.CallAfter("late", 3, [] { Log("too late"); });
    probe.CancelCall("cancelled");
    probe.object().SetActive(false);
    probe.object().SetActive(true);
    probe.object().SetActive(false);
    EXPECT_FALSE(counting);
    Calls();
    phone.RunFor(2);
    // The call due at 1 s has run by now, and the one due at 3 s goes with its component. No
    // disable is logged, as the object was already inactive.
    probe.DestroyComponent();
    phone.RunFor(2);
    EXPECT_THAT(Calls(), ElementsAre("kept", "a destroy"));
}

// A scene may run for a whole race, starting short routines and calls all the while.
TEST_F(Lifecycle, FinishedRoutinesAndCallsAreLetGoWhileTheSceneRuns) {
    struct Quiet : Component {
        static Routine OneFrame() { co_await NextFrame(); }
    };
    Quiet& quiet = phone.scene.Create("quiet").Add<Quiet>();
    const auto heldAfter = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            quiet.StartRoutine(Quiet::OneFrame());
            quiet.CallAfter(fmt::format("call {}", frame), 0, [] {});
            phone.RunFrames();
        }
        // A sanitizer brings its own allocator, which mallinfo2 does not measure.
        if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
        return mallinfo2().uordblks + mallinfo2().hblkhd;
    };
    const std::size_t warm = heldAfter(100);
    // 32 KiB over 2000 frames is about 16 bytes a frame, too little to hide a routine or a named
    // call kept from each.
    EXPECT_LT(heldAfter(2000), warm + 32 * 1024);
}

TEST_F(Lifecycle, AnExceptionIsLoggedAndTheFrameGoesOn) {
    phone.expectsExceptions = true;
    Probe& failing = Started("a");
    Started("b");
    // The throw in Inner passes through the co_await in Outer, which ends before it can log. With
    // the throw from Update that makes two errors.
    failing.on["update"] = failing.on["inner"] = [] { throw std::runtime_error("oops"); };
    failing.StartRoutine(failing.Outer());
    phone.RunFrames();
    EXPECT_EQ(phone.CountLogged("error: exception in Probe on \"a\": oops"), 2);
    EXPECT_TRUE(phone.Logged("b update"));
    EXPECT_FALSE(phone.Logged("a outer"));

    failing.on["update"] = [] { AssetPath("sounds/none.ogg"); };
    EXPECT_THROW(phone.RunFrames(), MissingAsset);
}

TEST_F(Lifecycle, ALoadReplacesAllButKeptObjects) {
    const Ref<Probe> kept = Started("kept"), lost = Started("lost");
    kept->object().KeepAcrossLoads();
    phone.LoadScene("Nowhere");
    phone.RunFrames();
    EXPECT_TRUE(lost);
    phone.LoadScene("Other");
    phone.RunFrames();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(lost);
    EXPECT_TRUE(phone.scene.FindByName("new"));
}

TEST_F(Lifecycle, EachDeviceHasItsOwnSharedInstance) {
    Probe &first = Started("first"), &second = Started("second");
    EXPECT_TRUE(Probe::instance.Claim(first));
    EXPECT_FALSE(Probe::instance.Claim(second));
    {
        // While the second phone lives it is the current one, with an empty instance. After the
        // block the first phone's instance is seen again.
        const Phone other;
        EXPECT_FALSE(Probe::instance);
    }
    phone.RunFrames();
    EXPECT_EQ(Probe::instance.Get(), &first);
    EXPECT_FALSE(phone.scene.FindByName("second"));
}

TEST_F(Lifecycle, ListenersMayComeAndGoWhileAnEventFires) {
    Probe &a = Started("a"), &b = Started("b");
    auto event = std::make_unique<SceneEvent>();
    event->Add(a, [&] {
        event->Remove(b);
        event->Add([&] { event.reset(); });
        event->Add([] { Log("after the end"); });
    });
    event->Add(b, [] { Log("removed"); });
    event->Fire();
    // Had the listeners added during the firing run in it, the event would be gone by now.
    ASSERT_TRUE(event);
    a.object().Destroy();
    phone.RunFrames();
    Calls();
    // The listener that resets the event comes first, and the one behind it must then not run.
    event->Fire();
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_FALSE(event);
}

TEST_F(Lifecycle, TransformsFollowTheirParentsAndStayFinite) {
    SceneObject& parent = phone.scene.Create("parent", {1, 0, 0}, {0, 90, 0});
    Transform& child = parent.CreateChild("child", {0, 0, 1}).transform;
    // The quarter turn carries the child's local z onto world x, so 1 + 1 gives 2. After the
    // doubling below, 1 + 2 gives 3.
    EXPECT_THAT(child.Position(), IsNear((Vec3{2, 0, 0}), 1e-5f));
    parent.transform.SetLocalScale(kOne * 2);
    // Values that are not finite are ignored, and detaching keeps the pose in the world, so the
    // last good pose is what is read.
    child.SetPosition({NAN, 0, 0});
    child.SetEuler({0, INFINITY, 0});
    child.object().SetParent(nullptr);
    EXPECT_THAT(child.LocalPosition(), IsNear((Vec3{3, 0, 0}), 1e-5f));
    EXPECT_THAT(child.Forward(), IsNear(kRight, 1e-5f));
    EXPECT_EQ(child.LocalScale(), kOne * 2);
}

}  // namespace
}  // namespace tk::test
