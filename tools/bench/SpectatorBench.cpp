#include <fstream>

#include "bench/Bench.h"
#include "platform/room/RoomConnection.h"
#include "playtest/Races.h"
#include "race/protocol/RaceProperties.h"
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

/// A room member with no device of its own, who says only where its kart is: the room takes it for a racer.
class BareRacer {
public:
    BareRacer(playtest::Playtest& test, std::string itsName)
        : name(std::move(itsName)), connection(services::MemoryNetwork::Connector(test.hosting().network).Connect()) {
        for (int frame = 0; !connection.IsEstablished(); ++frame) Await(test, frame);
        const Properties self{{race::PROP_PLAYER_TYPE, static_cast<int>(race::PlayerType::Player)},
                              {race::PROP_PLAYER_NAME, name}};
        connection.Send(wire::JoinRoom{"Treehouse", {0, name, self}});
        for (int frame = 0; !joined; ++frame) Await(test, frame);
        connection.Send(wire::Arrived{});
    }

    /// Under its own name, unless it is given another.
    void Send(const Pose& pose, const std::string& as = {}) {
        const race::KartPose message{as.empty() ? name : as, pose.position, pose.rotation};
        connection.Send(wire::RaiseEvent{message.kCode, ToPayload(message), message.Options()}, Delivery::Unreliable);
    }
    /// Reads what has come, so that nothing piles up. Call it every frame.
    void Pump() {
        connection.Pump();
        while (const auto notice = connection.NextNotice())
            joined = joined || std::holds_alternative<wire::Joined>(*notice);
    }

private:
    void Await(playtest::Playtest& test, int frame) {
        if (frame > 600) throw std::runtime_error("a bare racer could not enter the room");
        test.Step();
        Pump();
    }

    std::string name;
    RoomConnection connection;
    bool joined = false;
};

double ResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (double kibibytes = 0; word == "VmRSS:" && status >> kibibytes) return kibibytes / 1024;
    }
    throw std::runtime_error("cannot read the resident memory");
}

/// The whole table in view, with every obstacle up. Nineteen karts race: the racer's device sends its own kart's pose,
/// and eighteen bare racers theirs, every frame. The racer's frames are counted in.
const Benchmark spectatorFrames({{"spectator_fps", "fps"}}, [] {
    namespace circuit = scenes::circuit;
    playtest::Playtest test({.smoothEdges = false});
    SeatSpectators(test, {"sam"}, "0 0 0");
    std::vector<std::unique_ptr<BareRacer>> karts;
    for (int kart = 1; kart < 19; ++kart)
        karts.push_back(std::make_unique<BareRacer>(test, fmt::format("Kart{}", kart)));
    test.Select("sam");
    SetAllActive(RemoveObsticlesAR::Instance->ObsticlesAR, true);
    test.RunFor(35);
    return std::vector{1 / MedianSeconds(600, [&] {
                           for (int kart = 1; kart < 19; ++kart) {
                               karts[kart - 1]->Pump();
                               karts[kart - 1]->Send(circuit::At(kart * 80 + Time() * 25, 0, scenes::kKartRadius));
                           }
                           test.Step();
                           test.Draw();
                       })};
});

/// A room member who makes up 20,000 racers, a hundred a frame; what the racer's and the spectator's devices,
/// together, hold more afterwards.
const Benchmark poseFlood({{"pose_flood_mib", "MiB"}}, [] {
    playtest::Playtest test({.smoothEdges = false});
    SeatSpectators(test, {"sam"}, "0 0 0");
    BareRacer liar(test, "Liar");
    test.RunFor(5);
    const double before = ResidentMebibytes();
    for (int frame = 0; frame < 200; ++frame) {
        liar.Pump();
        for (int made = 0; made < 100; ++made) liar.Send({}, fmt::format("Racer{}", frame * 100 + made));
        test.Step();
    }
    test.RunFor(2);
    return std::vector{ResidentMebibytes() - before};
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
