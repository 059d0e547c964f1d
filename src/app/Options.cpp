/*
 * Turns the command line and the environment into the Options that the game runs with. CommandLine
 * separates the words, and the functions here check and convert them, throwing for what they
 * refuse.
 */
#include "app/Options.h"

#include <cstdlib>

#include "app/CommandLine.h"
#include "platform/device/Parse.h"

namespace tk::app {

backends::WindowSize ParseSize(const std::string& text) {
    // For 1280x720 the cross is at 4, so the width is read from the first four characters and the
    // height from position 5 on. Without a cross the whole text is read as the width.
    const auto cross = text.find('x');
    const auto width = ParseNumber<int>(text.substr(0, cross));
    const auto height = ParseNumber<int>(cross == std::string::npos ? "" : text.substr(cross + 1));
    // Both limits are allowed, and a side that could not be parsed fails here too.
    const auto fits = [](std::optional<int> side) { return side && *side >= 64 && *side <= 8192; };
    if (!fits(width) || !fits(height)) throw std::invalid_argument("--size wants a size such as 1280x720, not " + text);
    return {*width, *height};
}

Options ParseOptions(int count, char** arguments) {
    const CommandLine line(count, arguments, {"--scene", "--size", "--data-dir", "--server", "--camera"},
                           {"--list-scenes"});
    // The game takes no plain words, so a stray one is refused like an option.
    if (!line.Words().empty()) throw std::invalid_argument("unknown option " + line.Words().front());
    Options options;
    options.scene = line.Value("--scene").value_or(options.scene);
    options.listScenes = line.Has("--list-scenes");
    if (const auto size = line.Value("--size")) options.size = ParseSize(*size);
    options.dataFolder = DataFolderOption(line).value_or(DefaultDataFolder());
    if (const auto server = line.Value("--server")) {
        options.server = ParseServerAddress(*server);
        if (!options.server) throw std::invalid_argument("--server wants HOST or HOST:PORT, not " + *server);
    }
    options.camera = line.Value("--camera");
    return options;
}

std::filesystem::path DefaultDataFolder() {
    // An XDG_DATA_HOME that is set but empty counts as unset. With HOME=/home/me the fallback is
    // /home/me/.local/share/tallykart, and without HOME it lies below the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "tallykart";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/tallykart";
}

std::optional<std::filesystem::path> DataFolderOption(const CommandLine& line) {
    const auto folder = line.Value("--data-dir");
    if (folder && folder->empty()) throw std::invalid_argument("--data-dir wants a folder, not an empty word");
    return folder;
}

}  // namespace tk::app
