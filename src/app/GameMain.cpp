/*
 * Runs the game: it reads the options, builds a device, opens a window, connects the backends and
 * then steps and draws frames until the window's Exchange returns false. The order in Play
 * matters, because bad arguments are refused before a window appears and the backends are in place
 * before the first scene loads.
 */
#include <chrono>
#include <random>
#include <thread>

#include "app/Backends.h"
#include "app/Cameras.h"
#include "app/CommandLine.h"
#include "app/Options.h"
#include "backends/gles/GlesGraphics.h"
#include "backends/openal/OpenAlOutput.h"
#include "backends/posix/SystemOpener.h"
#include "platform/render/Stage.h"
#include "scenes/Scenes.h"

namespace tk::app {
namespace {

using WallClock = std::chrono::steady_clock;
// Whole nanoseconds, so 16,666,666 for a frame.
constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);

std::unique_ptr<backends::Window> OpenWindow(const Options& options) {
    // Smooth edges double the cost of a frame that is drawn in software, and only an open window tells whether it is.
    auto window = std::make_unique<backends::Window>(options.size, false);
    if (backends::DrawsInSoftware()) return window;
    // The first window goes before its replacement is made, so the two never exist together.
    window.reset();
    return std::make_unique<backends::Window>(options.size, true);
}

/// The backends that reach out of the process.
void ProvideLiveBackends(Device& device, const Options& options) {
    options.camera ? ProvideCamera(device, *options.camera) : ProvideWebcams(device);
    options.server ? ProvideServices(device, *options.server) : ProvideLocalServices(device);
    // Without a sound card the pointer is null and the device's audio output is left as it was.
    if (auto speakers = backends::OpenAlOutput::OpenSoundCard()) device.Provide<AudioOutput>(std::move(speakers));
    device.Provide<Opener>(std::make_shared<backends::SystemOpener>());
}

void RunFrames(Device& device, backends::Window& window) {
    const auto graphics = backends::MakeGlesGraphics();
    const std::function<void()> draw = [&] {
        Stage::Current().Draw(*graphics);
        window.Present();
        if (device.clock.frame == 1) Log("First frame shown");
    };
    // Starting one frame back gives the first step about 1/60 s instead of nearly zero.
    auto previous = WallClock::now() - kFrame, due = WallClock::now();
    while (window.Exchange(device)) {
        const auto now = WallClock::now();
        // The exchange stores the new time and yields the old one, so each step gets the wall time
        // since the last step began.
        device.Step(std::chrono::duration<double>(now - std::exchange(previous, now)).count(), draw);
        // A frame that took 10 ms sleeps for the remaining 6.7 ms. One that took 40 ms moves the
        // deadline to the present, so lost time is not made up by a burst of short frames.
        due = std::max(due + kFrame, WallClock::now());
        std::this_thread::sleep_until(due);
    }
}

int Play(const Options& options) {
    if (options.listScenes) {
        for (const SceneEntry& entry : scenes::AllScenes()) fmt::print("{}\n", entry.name);
        return 0;
    }
    std::unique_ptr<backends::Window> window;  // outlives the device, whose backends may use it
    std::random_device entropy;
    Device device({.scenes = scenes::AllScenes(),
                   .dataFolder = options.dataFolder,
                   .seed = std::uint64_t{entropy()} << 32 | entropy()});
    if (!device.HasScene(options.scene)) {
        throw std::invalid_argument(fmt::format("there is no scene named \"{}\"; try --list-scenes", options.scene));
    }
    window = OpenWindow(options);
    ProvideCommonBackends(device);
    ProvideLiveBackends(device, options);
    if (!window->Exchange(device)) return 0;
    device.LoadSceneNow(options.scene);
    RunFrames(device, *window);
    return 0;
}

}  // namespace
}  // namespace tk::app

int main(int count, char** arguments) {
    using namespace tk::app;
    return RunProgram("tallykart", [&] { return Play(ParseOptions(count, arguments)); });
}
