#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/render/Texture.h"
#include "playtest/Hosting.h"

namespace tk::backends {
class OffscreenSurface;
}

namespace tk::playtest {

class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One phone of a playtest, with all that it has logged.
struct Player {
    std::string name;
    std::vector<std::string> log;  ///< each line with its level's prefix
    std::size_t matchedLines = 0;  ///< `until log` looks only past these
    std::unique_ptr<Device> device;
};

/// Plays the shipped scenes on any number of devices, with no window and in stepped time.
class Playtest {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    struct Setup {
        std::filesystem::path dataFolder;  ///< holds one folder for each device; empty to store nothing
        std::uint64_t seed = 1;
        std::optional<std::string> camera;
        int width = 1280, height = 720;
        bool printsLog = false;
        bool smoothEdges = true;
    };

    explicit Playtest(Setup chosen);
    ~Playtest();

    /// Runs steps, one a line. Throws StepFailure, naming the line, at the first that fails. An exception that
    /// escapes a callback of the game fails the step that was running.
    void Run(std::string_view script);

    /// Starts a device and selects it.
    Player& Start(const std::string& name, const std::string& scene = "Menu");
    /// Also makes it the current device.
    Player& Select(const std::string& name);
    Player& Selected() const;
    Device& device() const { return *Selected().device; }
    void Quit();

    /// One frame on every device. The selected one is current afterwards.
    void Step();
    void RunFor(double seconds);
    /// False when the condition has not come true in time.
    bool RunUntil(const std::function<bool()>& condition, double seconds);

    /// Draws the selected device as it stands, and returns when that is done.
    void Draw();
    Texture Screenshot();

    Hosting& hosting() { return hosted; }

private:
    const Setup setup;
    Hosting hosted{setup.dataFolder, setup.seed};
    std::vector<std::unique_ptr<Player>> players;
    Player* selected = nullptr;
    std::uint64_t started = 0;
    std::optional<std::string> escaped;
    std::unique_ptr<backends::OffscreenSurface> surface;
};

}  // namespace tk::playtest
