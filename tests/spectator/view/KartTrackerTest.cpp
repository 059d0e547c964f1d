/*
 * Checks that a watcher's tracker keeps one kart for each sending device, not for each name, by
 * raising poses under 51 names from two members.
 */
#include "spectator/view/SpectatorKartTracker.h"
#include "support/Party.h"

namespace tk::spectator {
namespace {

TEST(SpectatorKartTracker, GivesADeviceOneKartHoweverManyNamesItSends) {
    test::Party party;
    test::Phone& watcher = party.Join();
    const auto& tracker = watcher.Add<SpectatorKartTracker>([](SpectatorKartTracker& karts) {
        karts.kartTemplate = [](Scene& scene) -> SceneObject& {
            SceneObject& kart = scene.Create("Kart");
            kart.Add<race::ARKartFollower>();
            return kart;
        };
    });
    party.Join();
    Room().Raise(race::KartPose{"Ada", {1, 0, 0}, {}});
    party.Join();
    // All fifty names come from the second device, so they share its one kart. The entry moves to
    // the newest name, and Name50 is left beside Ada.
    for (int i = 1; i <= 50; ++i) Room().Raise(race::KartPose{fmt::format("Name{}", i), {0, 0, 0}, {}});
    party.RunFrames(3);

    EXPECT_EQ(watcher.scene.FindAll<race::ARKartFollower>().size(), 2u);
    ASSERT_EQ(tracker.trackedKarts.size(), 2u);
    EXPECT_TRUE(tracker.trackedKarts.contains("Ada"));
    EXPECT_TRUE(tracker.trackedKarts.contains("Name50"));
}

}  // namespace
}  // namespace tk::spectator
