#include "bench/Bench.h"
#include "playtest/Races.h"
#include "scenes/race/Circuit.h"
#include "scenes/race/KartModels.h"
#include "spectator/obstacles/RemoveObsticlesAR.h"

namespace tk::bench {
namespace {

using spectator::RemoveObsticlesAR;

void SeatSpectators(playtest::Playtest& test, const std::vector<std::string>& spectators, const std::string& network) {
    playtest::EnterRoom(test, "racer", "Host");
    std::vector<std::string> everyone{"racer"};
    for (const std::string& name : spectators)
        playtest::EnterRoom(test, everyone.emplace_back(name), "Spectator", network);
    playtest::OpenRace(test, everyone);
    for (const std::string& name : spectators) {
        test.Select(name);
        playtest::SitAtTable(test);
    }
}

/// The whole table in view, with every obstacle up. One racer's device sends the poses of all 19 karts, and its
/// own frames are counted in.
const Benchmark spectatorFrames({{"spectator_fps", "fps"}}, [] {
    namespace circuit = scenes::circuit;
    playtest::Playtest test({.smoothEdges = false});
    SeatSpectators(test, {"sam"}, "0 0 0");
    SetAllActive(RemoveObsticlesAR::Instance->ObsticlesAR, true);
    test.RunFor(35);
    return std::vector{
        1 / MedianSeconds(600, [&] {
            test.Select("racer");
            for (int kart = 0; kart < 19; ++kart) {
                const Pose pose = circuit::At(kart * 80 + Time() * 25, 0, scenes::kKartRadius);
                Room().Raise(race::KartPose{fmt::format("Player{}", kart + 1), pose.position, pose.rotation});
            }
            test.Select("sam");
            test.Step();
            test.Draw();
        })};
});

/// Three spectators send one robot each, a second apart, and two of them hand over a shovel.
std::pair<double, double> ClearOnce(std::uint64_t seed) {
    const std::vector<std::string> names{"sam", "zoe", "kim"};
    playtest::Playtest test({.seed = seed});
    SeatSpectators(test, names, "50 20 10");
    std::vector<Ref<spectator::ARObsticles>> copies;
    for (const std::string& name : names) {
        test.Select(name);
        copies.emplace_back(RemoveObsticlesAR::Instance->ObstacleAt(0))->object().SetActive(true);
    }
    const auto standing = [](const auto& copy) { return copy->object().IsActive(); };
    double spread = 0, expectedFill = 0, expectedSeconds = 0, multiplier = 1;
    int frame = 0;
    for (; std::ranges::any_of(copies, standing); ++frame) {
        if (frame > 60 * 60) throw std::runtime_error("the obstacle was not cleared");
        const int second = frame % 60 == 0 ? frame / 60 : -1;
        if (second >= 0 && second < 3) {
            test.Select(names[second]);
            RemoveObsticlesAR::Instance->DeployWorkerBotNetwork(0, second);
            multiplier += copies[0]->perWorkerBotBonus;
        } else if (second == 3 || second == 4) {
            const int slot = second - 3;
            test.Select(names[slot]);
            copies[slot]->WorkerBots[slot]->Get<spectator::WorkerBot>()->TryAssignTool(spectator::ToolType::Shovel);
            RemoveObsticlesAR::Instance->SyncWorkerToolNetwork(0, slot, static_cast<int>(spectator::ToolType::Shovel));
            multiplier += copies[0]->goldToolBonus;
        }
        test.Step();
        if (expectedFill < 1) expectedSeconds += playtest::Playtest::kFrameSeconds;
        expectedFill += copies[0]->baseFillPerSecond * multiplier * playtest::Playtest::kFrameSeconds;
        const auto [least, most] =
            std::minmax({copies[0]->currentFill, copies[1]->currentFill, copies[2]->currentFill});
        if (std::ranges::all_of(copies, standing)) spread = std::max<double>(spread, most - least);
    }
    return {spread, 100 * std::abs(frame * playtest::Playtest::kFrameSeconds / expectedSeconds - 1)};
}

/// The median run, and the worst: there the first robot's message was lost several times over.
std::vector<double> MeasureTeamwork() {
    std::vector<double> spreads, errors;
    for (std::uint64_t seed = 1; seed <= 21; ++seed) {
        const auto [spread, error] = ClearOnce(seed);
        spreads.push_back(spread);
        errors.push_back(error);
    }
    return {Median(spreads), std::ranges::max(spreads), Median(errors), std::ranges::max(errors)};
}

const Benchmark teamwork({{"fill_spread", "fill"},
                          {"fill_spread_worst", "fill"},
                          {"clearing_time_error_percent", "%"},
                          {"clearing_time_error_worst_percent", "%"}},
                         MeasureTeamwork);

}  // namespace
}  // namespace tk::bench
