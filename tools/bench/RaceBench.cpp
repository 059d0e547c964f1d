/*
 * Measures a race by its frame rate with and without drawing, and by the memory and loading time
 * of a separate process. The frame rates come from laps driven inside this process, the footprint
 * from a scripted run that is followed through its output lines. Repeated laps and loads are
 * reduced to their median, while the peak memory comes from a single run.
 */
#include <fstream>
#include <numeric>

#include "bench/Bench.h"
#include "platform/device/Files.h"
#include "playtest/Process.h"
#include "playtest/Races.h"

namespace tk::bench {
namespace {

using playtest::Playtest;

/// The seconds that each frame of the first lap takes, the run-up included.
std::vector<double> FramesOfALap(bool drawn) {
    Playtest test({.smoothEdges = false});
    playtest::StartSoloRace(test);
    test.Run("drive on");
    // An untimed draw, so that the first measured frame does not bear the cost of the first draw.
    if (drawn) test.Draw();
    std::vector<double> frames;
    while (playtest::KartBody().lap == 1) {
        frames.push_back(SecondsOf([&] {
            test.Step();
            if (drawn) test.Draw();
        }));
        // 18,000 frames, or five minutes at 60 a second, so a kart that gets stuck cannot hang the
        // benchmark.
        if (frames.size() > 60 * 300) throw std::runtime_error("the test driver did not finish the lap");
    }
    return frames;
}

double FramesPerSecond(const std::vector<double>& frames) {
    return static_cast<double>(frames.size()) / std::reduce(frames.begin(), frames.end());
}

const Benchmark raceDrawn({{"race_fps", "fps"}, {"race_frame_p99_ms", "ms"}}, [] {
    std::vector<double> rates, slowest;
    for (int lap = 0; lap < 3; ++lap) {
        const std::vector<double> frames = FramesOfALap(true);
        rates.push_back(FramesPerSecond(frames));
        slowest.push_back(Percentile(frames, 0.99) * 1e3);
    }
    return std::vector{Median(rates), Median(slowest)};
});

const Benchmark raceUnseen({{"race_speedup", "x"}}, [] {
    std::vector<double> speedups(5);
    // Game time per real time: 600 frames a second, each worth a sixtieth of a second, would be a
    // speedup of 10.
    for (double& speedup : speedups) speedup = FramesPerSecond(FramesOfALap(false)) * Playtest::kFrameSeconds;
    return std::vector{Median(speedups)};
});

// VmHWM is the kernel's high-water mark of resident memory, in kibibytes. The process must still
// exist when this is called.
double PeakMebibytes(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string word; status >> word;) {
        if (double kibibytes = 0; word == "VmHWM:" && status >> kibibytes) return kibibytes / 1024;
    }
    throw std::runtime_error("cannot read the peak memory of the race");
}

/// In processes of their own, so that nothing is left over from another figure or an earlier load.
const Benchmark raceFootprint({{"race_memory_mib", "MiB"}, {"race_load_ms", "ms"}}, [] {
    const TemporaryFolder folder;
    std::string script = "device racer\npress Race\npress Next\ntype Room Den\ntype Name Mia\npress Done\nwait 1\n";
    const std::string shot = fmt::format("shot {}\n", (folder.path / "frame.png").string());
    script += shot + "press Start\nuntil log \"Local set\" 1\npress Ready\ndrive on\n";
    for (int second = 0; second < 130; second += 2) script += "wait 2\n" + shot;
    // The closing wait leaves the process running after its done line, while its peak memory is
    // read.
    WriteFileAtomically(folder.path / "lap.play", script + "device done\nwait-real 60\n");

    std::vector<double> loads;
    double peak = 0;
    for (int run = 0; run < 5; ++run) {
        playtest::Process race({ProgramFolder() / "tallykart-playtest", "--rough-edges", folder.path / "lap.play"});
        race.AwaitLine("Scene GameNetwork").value();
        loads.push_back(1e3 * SecondsOf([&] { race.AwaitLine("Local set GameplayReady = False").value(); }));
        // Only the first run drives on to the end for the peak; the other four just add a loading
        // time.
        if (run > 0) continue;
        race.AwaitLine("[done]", 300).value();
        peak = PeakMebibytes(race.Id());
    }
    return std::vector{peak, Median(loads)};
});

}  // namespace
}  // namespace tk::bench
