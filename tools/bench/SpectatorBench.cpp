#include <fstream>

#include "bench/Bench.h"
#include "platform/room/RoomConnection.h"
#include "playtest/Races.h"
#include "race/protocol/GiftEvents.h"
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

/// A room member with no device of its own, who says only where its kart is: the room takes it for a racer, unless
/// it joins as something else. It can also send the room whatever it likes.
class BareRacer {
public:
    BareRacer(playtest::Playtest& test, std::string itsName, race::PlayerType type = race::PlayerType::Player)
        : name(std::move(itsName)), connection(services::MemoryNetwork::Connector(test.hosting().network).Connect()) {
        for (int frame = 0; !connection.IsEstablished(); ++frame) Await(test, frame);
        const Properties self{{race::PROP_PLAYER_TYPE, static_cast<int>(type)}, {race::PROP_PLAYER_NAME, name}};
        connection.Send(wire::JoinRoom{"Treehouse", {0, name, self}});
        for (int frame = 0; !joined; ++frame) Await(test, frame);
        connection.Send(wire::Arrived{});
    }

    /// Under its own name, unless it is given another.
    void Send(const Pose& pose, const std::string& as = {}) {
        const race::KartPose message{as.empty() ? name : as, pose.position, pose.rotation};
        connection.Send(wire::RaiseEvent{message.kCode, ToPayload(message), message.Options()}, Delivery::Unreliable);
    }
    template <class Message>
    void Raise(const Message& message) {
        connection.Send(wire::RaiseEvent{message.kCode, ToPayload(message), message.Options()});
    }
    void Send(wire::Request request) { connection.Send(std::move(request)); }
    int Actor() const { return actor; }
    double Time() { return connection.RoomTime(); }

    /// Reads what has come, so that nothing piles up. Call it every frame.
    void Pump() {
        connection.Pump();
        while (const auto notice = connection.NextNotice()) {
            if (const auto* room = std::get_if<wire::Joined>(&*notice)) actor = room->localActor;
            joined = joined || actor != 0;
        }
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
    int actor = 0;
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

/// One frame, with what each named device allocates counted to its own tally (1, 2, ...), and the room service and
/// the members without a device to none. The lines that the playtest keeps of each device's log are let go.
void StepCounted(playtest::Playtest& test, const std::vector<std::string>& names) {
    test.hosting().network.Advance(playtest::Playtest::kFrameSeconds);
    for (std::size_t i = 0; i < names.size(); ++i) {
        playtest::Player& player = test.Select(names[i]);
        {
            const CountedTo counted(static_cast<int>(i) + 1);
            player.device->Step(playtest::Playtest::kFrameSeconds);
        }
        player.log.clear();
        player.matchedLines = 0;
    }
}

double Mebibytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024 * 1024); }

/// About 4 KB on the wire, and forty times as much once decoded.
Values Swollen(int count) { return Values(count); }

std::string GiftId(int number) { return fmt::format("{:032x}", number); }

/// Ten seconds of everything that a member can ask a device to hold for it: calls buffered for a view that nobody
/// has, gift requests that would never expire, executes and fails of gifts nobody made, fails with long reasons,
/// and properties as large as the room takes, a long name among them.
void BeHostile(BareRacer& member, int frame, int spectator) {
    constexpr int kNoView = 999'999;
    for (int call = 0; call < 7; ++call)
        member.Send(wire::CallMethod{kNoView, "RPC_SetWorkerTool", Swollen(4000), CallTarget::OthersBuffered});
    for (int gift = 0; gift < 2; ++gift) {
        const int number = 4 * (frame * 2 + gift);
        member.Raise(race::GiftRequest{GiftId(number), member.Actor(), spectator, 1, 1e9});
        member.Raise(race::GiftExecute{GiftId(number + 1), member.Actor(), spectator, 1});
        member.Raise(race::GiftConfirm{GiftId(number + 2), member.Actor(), 0});
        member.Raise(race::GiftFail{GiftId(number + 3), std::string(4000, 'x')});
    }
    Properties junk{{fmt::format("Junk{}", frame % 4), Swollen(900)}};
    if (frame % 10 == 0) junk.emplace(race::PROP_PLAYER_NAME, std::string(4000, 'M'));
    member.Send(wire::PlayerProperties{member.Actor(), junk});
}

/// What an honest spectator sends in the same time: its tool counts, and now and then a gift that it cancels.
void BeHonest(BareRacer& member, int frame, int spectator) {
    if (frame % 15 == 0) {
        Properties counts;
        for (const std::string_view key :
             {race::PROP_AXE, race::PROP_HAMMER, race::PROP_PICKAXE, race::PROP_SHOVEL, race::PROP_SPANNER,
              race::PROP_CHISEL, race::PROP_CHAINSAW, race::PROP_WORKERBOTS})
            counts.emplace(key, frame / 15 % 3);
        member.Send(wire::PlayerProperties{member.Actor(), counts});
    }
    if (frame % 120 == 0)
        member.Raise(race::GiftRequest{GiftId(frame + 1), member.Actor(), spectator, 1, member.Time() + 8});
    if (frame % 120 == 60) member.Raise(race::GiftFail{GiftId(frame - 59), "Cancelled"});
}

/// How much more the racer's and the spectator's devices hold after ten seconds of what some members do, and two
/// seconds to settle. Several members take turns, so that together they send what one would.
std::pair<double, double> Holdings(void (*behave)(BareRacer&, int, int), int memberCount = 1) {
    playtest::Playtest test({.smoothEdges = false});
    SeatSpectators(test, {"sam"}, "0 0 0");
    std::vector<std::unique_ptr<BareRacer>> members;
    for (int made = 0; made < memberCount; ++made)
        members.push_back(
            std::make_unique<BareRacer>(test, fmt::format("Mallory{}", made), race::PlayerType::Spectator));
    test.RunFor(5);
    const int spectator = test.Select("sam").device->Get<RoomClient>().LocalActor();
    const std::vector<std::string> devices{"racer", "sam"};
    for (int frame = 0; frame < 60; ++frame) StepCounted(test, devices);
    const std::int64_t racer = HeldBy(1), sam = HeldBy(2);
    for (int frame = 0; frame < 720; ++frame) {
        for (int index = 0; index < memberCount; ++index) {
            members[index]->Pump();
            if (frame < 600 && frame % memberCount == index) behave(*members[index], frame, spectator);
        }
        StepCounted(test, devices);
    }
    return {Mebibytes(HeldBy(1) - racer), Mebibytes(HeldBy(2) - sam)};
}

const Benchmark hostileMember({{"honest_member_racer_mib", "MiB"},
                               {"honest_member_spectator_mib", "MiB"},
                               {"hostile_member_racer_mib", "MiB"},
                               {"hostile_member_spectator_mib", "MiB"},
                               {"hostile_room_racer_mib", "MiB"},
                               {"hostile_room_spectator_mib", "MiB"}},
                              [] {
                                  const auto [honestRacer, honestSpectator] = Holdings(BeHonest);
                                  const auto [hostileRacer, hostileSpectator] = Holdings(BeHostile);
                                  // Every other place of a full room.
                                  const auto [roomRacer, roomSpectator] = Holdings(BeHostile, 18);
                                  return std::vector{honestRacer,      honestSpectator, hostileRacer,
                                                     hostileSpectator, roomRacer,       roomSpectator};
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
