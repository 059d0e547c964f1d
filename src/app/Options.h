#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/Services.h"
#include "backends/sdl/Window.h"

namespace tk::app {

/// What the command line of `tallykart` asks for.
struct Options {
    std::string scene = "Menu";
    bool listScenes = false;
    std::optional<backends::WindowSize> size;
    std::filesystem::path dataFolder;
    std::optional<ServerAddress> server;
    std::optional<std::string> camera;
};

/// Both throw std::invalid_argument.
backends::WindowSize ParseSize(const std::string& text);
Options ParseOptions(int count, char** arguments);

/// The user's own folder for the game's data.
std::filesystem::path DefaultDataFolder();

class CommandLine;

/// The folder that `--data-dir` gives, if it gives one. Throws std::invalid_argument for an empty word, which names
/// no folder.
std::optional<std::filesystem::path> DataFolderOption(const CommandLine& line);

}  // namespace tk::app
