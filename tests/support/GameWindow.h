#pragma once

#include "platform/device/Files.h"
#include "platform/math/Vector.h"
#include "playtest/Process.h"
#include "support/Patience.h"

namespace tk::test {

/// `tallykart` in a window on a display of its own, worked by real mouse and key events. The window is a quarter
/// as wide as the 1280 x 720 in which places are given here, to spare the processor.
class GameWindow {
public:
    /// Returns once the first frame is on the screen.
    explicit GameWindow(const std::vector<std::string>& options = {}, const std::vector<std::string>& environment = {});

    /// Pixels from the lower left.
    void Click(Vec2 point);
    /// For a control that may not be up yet: clicks again until the game logs the text.
    bool ClickUntil(Vec2 point, std::string_view text);
    void Type(const std::string& text) { Send({"type", text}); }
    /// Lets go of the key that was held before. An empty name holds none.
    void Hold(const std::string& key);
    void DragWithRightButton(Vec2 by);
    bool AwaitLine(std::string_view text, double seconds = PatienceSeconds(60)) {
        return game.AwaitLine(text, seconds).has_value();
    }

private:
    void Send(std::vector<std::string> command);

    std::string held;
    TemporaryFolder data;
    playtest::VirtualDisplay display;

public:
    playtest::Process game;
};

}  // namespace tk::test
