/*
 * Checks that room events are decoded by their code together with the types in their payload or
 * their sender, and that a player's name has a fallback.
 */
#include <gtest/gtest.h>

#include "race/protocol/GiftEvents.h"
#include "race/protocol/RaceEvents.h"
#include "race/protocol/RaceProperties.h"

namespace tk::race {
namespace {

// A GiftConfirm is exactly three values ending in a double, so a fourth value or a float rules it
// out. A MapPose needs name, position and rotation in that order, and tolerates a fourth value
// that is no scale.
TEST(Protocol, TheTwoKindsOfCodeElevenAreToldApartByShape) {
    const struct {
        Value payload;
        bool confirm, mapPose;
    } cases[] = {
        {ToPayload(GiftConfirm{"id", 2, 1.5}), true, false},
        {Values{"id", 2, 1.5, 0}, false, false},
        {Values{"id", 2, 1.5f}, false, false},
        {ToPayload(MapPose{"ARMap_1", {}, {}}), false, true},
        {Values{"ARMap_1", Vec3{}, Quat{}, "no scale"}, false, true},
        {Values{"ARMap_1", Quat{}, Vec3{}}, false, false},
        {"id", false, false},
    };
    for (const auto& c : cases) {
        const RoomEvent event{11, c.payload};
        EXPECT_EQ(event.As<GiftConfirm>().has_value(), c.confirm) << c.payload.ToText();
        EXPECT_EQ(event.As<MapPose>().has_value(), c.mapPose) << c.payload.ToText();
    }
    const RoomEvent scaled{11, ToPayload(MapPose{"ARMap_1", {}, {}, Vec3{2, 2, 2}})};
    EXPECT_TRUE(scaled.As<MapPose>()->scale == (Vec3{2, 2, 2}));
}

TEST(Protocol, OnlyTheMasterStartsTheRace) {
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_TRUE((RoomEvent{.code = 100, .fromMaster = true}.As<ThirtySecondsPassed>()));
    EXPECT_FALSE((RoomEvent{.code = 100, .fromMaster = false}.As<ThirtySecondsPassed>()));
}

TEST(Protocol, AMemberWithoutANameIsShownByItsFallback) {
    // An absent name and an empty one both give the fallback.
    const struct {
        Properties properties;
        const char* shown;
    } cases[] = {{{}, "Player"}, {{{PROP_PLAYER_NAME, ""}}, "Player"}, {{{PROP_PLAYER_NAME, "Zoe"}}, "Zoe"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShownName(RoomPlayer{.actor = 2, .properties = c.properties}, "Player"), c.shown);
    }
}

}  // namespace
}  // namespace tk::race
