#include "support/GameWindow.h"

namespace tk::test {
namespace {

std::vector<std::string> GameCommand(const std::filesystem::path& data, const std::vector<std::string>& options) {
    std::vector<std::string> command{ProgramFolder() / "tallykart", "--size", "1280x720", "--data-dir", data};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

}  // namespace

GameWindow::GameWindow(const std::vector<std::string>& options)
    : game(GameCommand(data.path, options), display.Environment()) {
    if (!AwaitLine("First frame shown")) throw std::runtime_error("the game did not start: " + game.Output());
}

void GameWindow::Click(Vec2 point) {
    Send({"mousemove", std::to_string(RoundToInt(point.x)), std::to_string(719 - RoundToInt(point.y)), "click", "1"});
}

bool GameWindow::ClickUntil(Vec2 point, std::string_view text) {
    for (int attempt = 0; attempt < 60; ++attempt) {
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
