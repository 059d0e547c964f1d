/*
 * Checks the small parts that the body tracking code is built on: flags, left and right flips,
 * averages, the main component's clock and events, routine slots, lazy interface references and
 * segmentation masks. Most misuse here is logged rather than thrown, so many checks read the
 * phone's log and count its entries. Where a part keeps something between calls, such as a found
 * provider or a buffer, the test changes what lies beneath it and checks whether it is kept or let
 * go.
 */
#include "bodytracking/Feed.h"
#include "bodytracking/core/Segmentation.h"
#include "bodytracking/core/modifiers/OutputModifiers.h"

namespace tk::body {
namespace {

using Helpers::Flip;
using testing::ElementsAre;

TEST(Flags, HoldThirtyTwoBitsAndRefuseMore) {
    EXPECT_EQ(Flags(true).ToString(), std::string(32, '1'));
    Flags flags(false);
    // In a query -1 means all flags together: IsFlagNotSet(-1) needs every one clear, while a
    // single set flag is enough for IsFlagSet(-1).
    EXPECT_TRUE(flags.IsFlagNotSet(-1));
    flags.SetFlag(31);
    EXPECT_TRUE(flags.IsFlagSet(-1));
    // Flag 31 is the sign bit of the raw value, so setting it makes the number negative.
    EXPECT_LT(flags.GetRawValue(), 0);
    EXPECT_THROW(flags.SetFlag(32), std::out_of_range);
    // The -1 that queries accept is refused when changing a flag.
    EXPECT_THROW(flags.UnsetFlag(-1), std::out_of_range);
    EXPECT_THROW(flags.IsFlagSet(32), std::out_of_range);
}

/// The name with its side exchanged.
template <class Enum>
std::string OtherSide(Enum value, const std::string& left, const std::string& right) {
    std::string name(EnumName(value));
    // The left word is tried first and only its first occurrence is replaced, so LEFT_WRIST gives
    // RIGHT_WRIST. A name with neither word comes back unchanged and must flip to itself.
    if (const auto at = name.find(left); at != std::string::npos) return name.replace(at, left.size(), right);
    if (const auto at = name.find(right); at != std::string::npos) return name.replace(at, right.size(), left);
    return name;
}

template <class Enum>
void ExpectFlipsByName(const std::string& left, const std::string& right) {
    for (int i = 0; i < kEnumSize<Enum>; ++i) {
        const auto value = static_cast<Enum>(i);
        // The suffix is compared with its case, so this exception does not reach names in
        // capitals.
        const bool eyeBone = EnumName(value).ends_with("Eye");
        EXPECT_EQ(EnumName(Flip(value)), eyeBone ? std::string(EnumName(value)) : OtherSide(value, left, right));
    }
}

TEST(Helpers, FlipExchangesEveryLeftWithItsRightButForTheEyeBones) {
    ExpectFlipsByName<PoseLandmarks>("LEFT", "RIGHT");
    ExpectFlipsByName<PoseJoints>("Left", "Right");
    ExpectFlipsByName<HumanoidBone>("Left", "Right");
    // Values beyond the enum throw, but not the same type: joints give invalid_argument where the
    // others give out_of_range. A handler for both has to catch their common base, logic_error.
    EXPECT_THROW(Flip(PoseLandmarks{33}), std::out_of_range);
    EXPECT_THROW(Flip(Handedness{2}), std::out_of_range);
    EXPECT_THAT([] { Flip(PoseJoints{19}); }, testing::Throws<std::invalid_argument>(Says("Unknown joint provided")));
}

TEST(Helpers, AverageLeavesPresenceAtZero) {
    // Position and visibility are averaged, (2 + 0) / 2 = 1, (0 + 4) / 2 = 2 and (1 + 0) / 2 =
    // 0.5, but presence is 0 although both inputs have 1.
    EXPECT_EQ(Helpers::Average({Landmark{{2, 0, 0}, 1, 1}, Landmark{{0, 4, 0}, 0, 1}}), (Landmark{{1, 2, 0}, 0.5f, 0}));
}

TEST(MainComponent, UseBeforeItHasWokenIsAClearError) {
    test::Phone phone;
    EXPECT_THAT(Helpers::GetTime, testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("before its main")));
}

TEST(MainComponent, ItsClockAndGeneratedRootOutliveTheFirstScene) {
    test::Phone phone({.scenes = {{"Any", [](Scene& scene) { scene.Create("Main").Add<Bodyloom>(); }}}});
    // These five seconds pass before a main component exists and must not count. The elapsed time
    // below is 0.9 + 0.6 = 1.5 from the two runs after it.
    phone.RunFor(5);
    phone.LoadSceneNow("Any");
    phone.RunFor(0.9f);
    EXPECT_TRUE(Bodyloom::Main().GENERATED().IsActive());
    // Loading the scene again brings a second main component beside the surviving first, which is
    // logged once and leaves the clock running on.
    phone.LoadSceneNow("Any");
    phone.RunFor(0.6f);
    EXPECT_EQ(phone.CountLogged("error: Bodyloom: There should only be one Bodyloom script in a scene at a time."), 1);
    EXPECT_NEAR(Bodyloom::GetElapsedTime(), 1.5f, 1e-3f);
    EXPECT_EQ(Bodyloom::Main().GENERATED().name, "--Bodyloom Generated--");
    EXPECT_FALSE(Bodyloom::Main().GENERATED().IsActive());
}

TEST_F(BodyTest, TheMainComponentReportsTurnsOfTheScreenAndTheFrameRate) {
    std::vector<ScreenOrientation> turns;
    std::vector<float> rates;
    main.OnScreenOrientationChanged.Add([&](auto last, auto now) { turns.insert(turns.end(), {last, now}); });
    main.FrameRateReadingUpdate.Add([&](float fps) { rates.push_back(fps); });
    phone.RunFor(1.5f);
    phone.screen.orientation = ScreenOrientation::Portrait;
    phone.RunFrames(2);
    // Exactly two entries mean one event, holding the old and the new orientation, although two
    // frames ran after the turn.
    EXPECT_THAT(turns, ElementsAre(ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait));
    EXPECT_THAT(rates, ElementsAre(testing::FloatNear(60, 0.01f)));
}

Routine CountFrames(int* count, int frames) {
    // The count goes up in the loop's last clause, after the wait has resumed, so it tells
    // finished waits and stays 0 until a frame has passed.
    for (int i = 0; i < frames; ++i, ++*count) co_await NextFrame();
}

TEST_F(BodyTest, ARoutineSlotRunsOneRoutineAndEmptiesItself) {
    int count = 0;
    RoutineGroup group(1, main);
    group.StartAtIndex(0, CountFrames(&count, 3));
    // Two routines side by side would count to 6; the slot lets only one of them finish its 3.
    group.StartAtIndex(0, CountFrames(&count, 3));
    EXPECT_TRUE(group.IsRunning(0));
    phone.RunFrames(5);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(group.IsRunning(0));
    group.StopAtIndex(1);
    EXPECT_TRUE(phone.Logged("error: Index 1 is out of bounds for RoutineGroup."));
}

TEST_F(BodyTest, AReferenceFindsItsInterfaceLazilyAndLetsGoOfADestroyedOne) {
    LandmarkProvider<PoseLandmarks> reference;
    EXPECT_TRUE(reference.Null());
    EXPECT_FALSE(phone.Logged("Failed"));
    // Null only asks and logs nothing, whereas using an empty reference both logs and throws.
    EXPECT_THROW(reference.DataCount(), std::logic_error);
    EXPECT_TRUE(
        phone.Logged("PoseLandmarks>. The provider gameobject was null or does not impliment this interface..."));
    reference.Set(main.object());
    EXPECT_TRUE(phone.Logged("PoseLandmarks> on Bodyloom. The provider gameobject was null"));

    auto& first = phone.Add<PoseFeed>();
    auto& second = first.object().Add<PoseFeed>();
    // An inactive object must still have its interfaces found.
    first.object().SetActive(false);
    reference.Set(first.object());
    // An interface that a component implements itself is let go of with the component, too.
    InterfaceProvider<ISolutionSettings> settings(first.object());
    EXPECT_EQ(reference.Provider(), &first.Landmarks());
    EXPECT_EQ(settings.Provider(), static_cast<ISolutionSettings*>(&first));
    // Both references have already found the first component. After its destruction they have to
    // look again, and they find the second one on the same object.
    first.DestroyComponent();
    phone.RunFrames();
    EXPECT_EQ(reference.Provider(), &second.Landmarks());
    EXPECT_EQ(settings.Provider(), static_cast<ISolutionSettings*>(&second));
    auto& elsewhere = phone.Add<PoseFeed>();
    reference.Set(elsewhere.object());
    // The second feed is still alive, so it is Set itself that drops the provider found earlier.
    EXPECT_EQ(reference.Provider(), &elsewhere.Landmarks());
}

TEST_F(BodyTest, AMaskKeepsItsBufferForOneSizeAndLogsMisuse) {
    Segmentation mask, copy;
    Material material;
    mask.SetMaterialBuffer(material, "Mask");
    EXPECT_TRUE(phone.Logged("The segmentation is not initialized. The buffer was probably accessed to early. "));
    EXPECT_TRUE(material.buffers.empty());

    SegmentationData data;
    data.Create(2, 1);
    data.maskDataReference = {0.25f, 1};
    mask.Reinitialize(2, 1);
    data.UpdateFrame(mask);
    // The same size again keeps the buffer, hence one creation in the log.
    mask.Reinitialize(2, 1);
    EXPECT_EQ(phone.CountLogged("Create segmentation buffer: 2x1"), 1);
    mask.Write(std::vector<float>(3));
    EXPECT_TRUE(phone.Logged("Buffer size mismatch locally:2x1=2 vs input:3"));
    // A mask that was never initialized counts as disposed when it is copied from.
    mask.Write(copy);
    EXPECT_TRUE(phone.Logged("Cannot copy from a disposed segementation frame."));

    copy.Reinitialize(2, 1);
    bool stayAlive = false;
    // The copy is the value being written and the mask the target. The program below reads the
    // buffer back through its binding, which shows that the data arrived.
    phone.Add<Passthrough>().Modify(0, copy, mask, stayAlive, 0.02f);
    std::vector<float> seen;
    ComputeProgram program{{{[&](const BoundBuffers& bound) {
        std::ranges::copy(bound.at("Mask")->Values(), std::back_inserter(seen));
    }}}};
    copy.SetComputeBuffer(program, 0, "Mask");
    program.Dispatch(0);
    EXPECT_THAT(seen, ElementsAre(0.25f, 1));

    // A mask of 1x2 holds two values just like 2x1, yet the old buffer is disposed: the shape
    // decides, not the count.
    mask.Reinitialize(1, 2);
    EXPECT_EQ(phone.CountLogged("Bodyloom: Disposed segmentation"), 1);
    mask.Reinitialize(1, 3);
    mask.Write(std::vector<float>(3));
    // Three values fit 1x3, so the count stays at the one mismatch from before.
    EXPECT_EQ(phone.CountLogged("Buffer size mismatch"), 1);
}

}  // namespace
}  // namespace tk::body
