/*
 * Drags simulated fingers over an on-screen joystick and reads the axes it feeds, with a frame run
 * after each touch report.
 */
#include "platform/input/Input.h"
#include "platform/input/TouchAxes.h"
#include "scenes/look/Controls.h"
#include "support/Phone.h"

namespace tk {
namespace {

TEST(OnScreenJoystick, FollowsItsOwnFingerAndCentresWhenHidden) {
    test::Phone phone;
    auto& joystick = scenes::AddJoystick(scenes::AddCanvas(phone.scene, "Hud"), "Stick", {.size = {200, 200}});
    const TouchAxes& axes = TouchAxes::Current();
    const auto touch = [&](int finger, TouchPhase phase, Vec2 fromMiddle) {
        Input::Current().ReportTouch(finger, phase, Vec2{640, 360} + fromMiddle);
        phone.RunFrames();
        return Vec2{axes.Raw("Horizontal"), axes.Raw("Vertical")};
    };
    EXPECT_EQ(touch(1, TouchPhase::Began, {32, 0}), (Vec2{0.5f, 0}));
    EXPECT_LT(axes.Smoothed("Horizontal"), 0.5f);
    // The axes clamp separately, so a far drag gives a corner, {-1, 1}, outside the unit circle.
    EXPECT_EQ(touch(1, TouchPhase::Moved, {-300, 300}), (Vec2{-1, 1}));
    EXPECT_EQ(touch(2, TouchPhase::Began, {50, 50}), (Vec2{-1, 1}));
    EXPECT_EQ(touch(2, TouchPhase::Ended, {50, 50}), (Vec2{-1, 1}));
    phone.RunFor(0.2f);
    EXPECT_EQ(axes.Smoothed("Horizontal"), -1);
    joystick.object().SetActive(false);
    // No frame runs after hiding, so hiding itself must centre the axes.
    EXPECT_EQ(axes.Raw("Vertical"), 0);
}

}  // namespace
}  // namespace tk
