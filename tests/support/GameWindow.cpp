/*
 * Runs the game as a process of its own, with a data folder and a display that belong to the same
 * object. Input goes through Send, which starts one xdotool process per call and throws if that
 * fails; answers are read from the lines the game logs.
 */
#include "support/GameWindow.h"

namespace tk::test {
namespace {

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<std::string> GameCommand(const std::filesystem::path& data, const std::vector<std::string>& options) {
    return Joined({ProgramFolder() / "tallykart", "--size", "320x180", "--data-dir", data}, options);
}

std::string Pixels(float count) { return std::to_string(RoundToInt(count)); }

}  // namespace

// The command and environment use data and display, so the class must declare both before game.
GameWindow::GameWindow(const std::vector<std::string>& options, const std::vector<std::string>& environment)
    : game(GameCommand(data.path, options), Joined(display.Environment(), environment)) {
    if (!AwaitLine("First frame shown")) throw std::runtime_error("the game did not start: " + game.Output());
}

// Divides by four and turns y over, since xdotool counts down from the top: (640, 360) becomes
// 640, 359.
void GameWindow::Click(Vec2 point) {
    // The window sits in the middle of the display.
    Send({"mousemove", Pixels(480 + point.x / 4), Pixels(449 - point.y / 4), "click", "1"});
}

void GameWindow::Hold(const std::string& key) {
    if (key == held) return;
    // The old key goes up before the new one goes down, so no two are held together.
    if (!held.empty()) Send({"keyup", held});
    if (!key.empty()) Send({"keydown", key});
    held = key;
}

void GameWindow::DragWithRightButton(Vec2 by) {
    // The distance is in display pixels, without Click's division by four.
    Send({"mousemove", "640", "360", "sleep", "0.3", "mousedown", "3", "sleep", "0.3", "mousemove", Pixels(640 + by.x),
          Pixels(360 - by.y), "sleep", "0.3", "mouseup", "3"});
}

bool GameWindow::ClickUntil(Vec2 point, std::string_view text) {
    for (const auto giveUp = std::chrono::steady_clock::now() + Patience(60);
         std::chrono::steady_clock::now() < giveUp;) {
        Click(point);
        if (AwaitLine(text, 1)) return true;
    }
    return false;
}

void GameWindow::Send(std::vector<std::string> command) {
    command.insert(command.begin(), "xdotool");
    playtest::Process tool(std::move(command), display.Environment());
    if (tool.Wait() != 0) throw std::runtime_error("xdotool failed: " + tool.Output());
}

}  // namespace tk::test
