/*
 * Plugs a virtual SDL wheel in, works it and unplugs it, and checks what the game's joystick
 * classes read. Each `frame` first hands SDL's waiting events to the watcher and then runs the
 * phone.
 */
#include "backends/sdl/JoystickWatcher.h"

#include <SDL2/SDL.h>

#include "race/wheel/WheelAutoAssign.h"
#include "race/wheel/WheelSteerReader.h"
#include "support/Phone.h"

namespace tk::backends {
namespace {

TEST(JoystickWatcher, AVirtualWheelIsPluggedInSteersAndReadsCentredOnceUnplugged) {
    // SDL withholds joystick events from a program without a focused window unless this is set.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    test::Phone phone;
    JoystickWatcher watcher;
    ASSERT_TRUE(watcher.IsReady());
    phone.Add<race::WheelAutoAssign>();
    const auto& reader = phone.Add<race::WheelSteerReader>();
    const auto frame = [&] {
        for (SDL_Event event; SDL_PollEvent(&event);) watcher.Report(event, Joysticks::Current());
        phone.RunFrames();
    };
    frame();

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_WHEEL, 2, 10, 2);
    const int id = SDL_JoystickGetDeviceInstanceID(index);
    frame();
    SDL_Joystick* wheel = SDL_JoystickFromInstanceID(id);
    // SDL finds only opened joysticks by instance id, so this also shows that the watcher opened
    // the wheel.
    ASSERT_NE(wheel, nullptr);
    SDL_JoystickSetVirtualAxis(wheel, 0, -16384);
    SDL_JoystickSetVirtualHat(wheel, 0, SDL_HAT_UP);
    // Only the first hat reads as axes.
    SDL_JoystickSetVirtualHat(wheel, 1, SDL_HAT_LEFT);
    // A press so short that its release arrives in the same frame.
    SDL_JoystickSetVirtualButton(wheel, 4, 1);
    // Takes in the press before the release is set; otherwise the release would overwrite it and
    // no press would be reported.
    SDL_JoystickUpdate();
    SDL_JoystickSetVirtualButton(wheel, 4, 0);
    frame();
    EXPECT_NEAR(reader.GetSteerValue(), -0.5f, 1e-3f);
    EXPECT_TRUE(Joysticks::Current().Player(0)->Pressed("ShiftUp"));
    const auto& axes = Joysticks::Current().Find(id)->axes;
    // The wheel's two axes, followed by two for the first hat.
    ASSERT_EQ(axes.size(), 4);
    EXPECT_EQ(axes[2].value, 0);
    EXPECT_EQ(axes[3].value, 1);
    frame();
    EXPECT_FALSE(Joysticks::Current().Player(0)->Pressed("ShiftUp"));

    SDL_JoystickDetachVirtual(index);
    frame();
    EXPECT_EQ(Joysticks::Current().Find(id), nullptr);
    EXPECT_EQ(reader.GetSteerValue(), 0);
}

}  // namespace
}  // namespace tk::backends
