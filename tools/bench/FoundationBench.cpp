/*
 * Measures the time from launching the game to its first frame, and the time of one step of a
 * scene with 10,000 small components. Each benchmark pairs its named figures with a function that
 * returns their values in the same order.
 */
#include "bench/Bench.h"
#include "platform/device/Files.h"
#include "platform/scene/Component.h"
#include "playtest/Process.h"

namespace tk::bench {
namespace {

const Benchmark startup({{"startup_ms", "ms"}}, [] {
    const playtest::VirtualDisplay display;
    const TemporaryFolder data;
    const std::vector<std::string> command{ProgramFolder() / "tallykart", "--size", "1280x720", "--data-dir",
                                           data.path};
    std::vector<double> samples;
    for (int run = 0; run < 8; ++run) {
        std::optional<playtest::Process> game;
        const double seconds = SecondsOf([&] {
            // The launch itself is timed. The optional keeps the process past the lambda, so that
            // ending it is not.
            game.emplace(command, display.Environment());
            if (!game->AwaitLine("First frame shown"))
                throw std::runtime_error("the game did not start: " + game->Output());
        });
        game->Terminate();
        // The first run is left out, so the median is over seven.
        if (run > 0) samples.push_back(seconds * 1e3);
    }
    return std::vector{Median(samples)};
});

class Counter : public Component {
    void Update() override { ++frames; }
    int frames = 0;
};

const Benchmark sceneFrame({{"scene_frame_us", "us"}}, [] {
    Device device({});
    for (int i = 0; i < 10'000; ++i) device.scene.Create("Counter").Add<Counter>();
    return std::vector{MedianSeconds(1000, [&] { device.Step(1.0 / 60); }) * 1e6};
});

}  // namespace
}  // namespace tk::bench
