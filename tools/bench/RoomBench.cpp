#include "backends/enet/EnetConnector.h"
#include "bench/Bench.h"
#include "bench/LossyRelay.h"
#include "platform/room/RoomConnection.h"
#include "race/protocol/RaceEvents.h"
#include "services/rooms/RoomServer.h"

namespace tk::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
void Rest(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// A connection through real sockets that has entered the room.
RoomConnection Enter(std::uint16_t port, bool first) {
    RoomConnection connection(backends::EnetConnector("127.0.0.1", port).Connect());
    const auto pump = [&] {
        if (connection.IsLost()) throw std::runtime_error("cannot reach the room server");
        Rest(0.001);
        connection.Pump();
    };
    while (!connection.IsEstablished()) pump();
    connection.Send(first ? wire::Request(wire::CreateRoom{"Bench", 20}) : wire::JoinRoom{"Bench"});
    while (!connection.NextNotice()) pump();
    return connection;
}

void ForEachEvent(RoomConnection& connection, const std::function<void(const wire::EventRaised&)>& handle) {
    connection.Pump();
    while (const auto notice = connection.NextNotice()) {
        if (const auto* event = std::get_if<wire::EventRaised>(&*notice)) handle(*event);
    }
}

// Twenty racers, whose frames are spread evenly over a sixtieth of a second. The first second warms up.
const Benchmark relay({{"room_relay_p99_ms", "ms"}, {"room_server_cpu_percent", "%"}}, [] {
    constexpr int kClients = 20;
    constexpr double kSeconds = 6;
    services::RoomServer server("127.0.0.1", 0);
    std::vector<RoomConnection> clients;
    for (int i = 0; i < kClients; ++i) clients.push_back(Enter(server.Port(), i == 0));

    std::vector<double> sentAt, delays;
    const double start = Now(), warm = start + 1;
    std::optional<double> cpuWhenWarm;
    while (Now() < warm + kSeconds) {
        if (!cpuWhenWarm && Now() >= warm) cpuWhenWarm = server.CpuSeconds();
        for (RoomConnection& client : clients) {
            while (Now() >= start + static_cast<double>(sentAt.size()) * kFrameSeconds / kClients) {
                const race::KartPose pose{"Player1", {static_cast<float>(sentAt.size()), 0, 0}, {}};
                RoomConnection& sender = clients[sentAt.size() % kClients];
                sentAt.push_back(Now());
                sender.Send(wire::RaiseEvent{pose.kCode, ToPayload(pose), pose.Options()}, Delivery::Unreliable);
            }
            ForEachEvent(client, [&](const wire::EventRaised& event) {
                const auto pose = RoomEvent{event.code, event.payload}.As<race::KartPose>();
                if (cpuWhenWarm) delays.push_back(Now() - sentAt.at(static_cast<std::size_t>(pose.value().position.x)));
            });
        }
    }
    return std::vector{Percentile(delays, 0.99) * 1e3, (server.CpuSeconds() - cpuWhenWarm.value()) / kSeconds * 100};
});

// Two devices behind bad links send each other a numbered reliable event every frame. The true room time is that of
// a third, whose link is perfect. The first figure is the worst clock error after the first three seconds; the second
// counts the events that never arrive, or arrive out of order. A datagram lost several times in a row is resent ever
// further apart, so the events behind it may come seconds after the last was sent: each client is heard out until it
// has them all, its link is given up, or `kHearOutSeconds` have passed.
const Benchmark badLink({{"room_clock_error_ms", "ms"}, {"room_reliable_faults", "messages"}}, [] {
    constexpr int kWarmFrames = 180, kSendingFrames = 600, kFrames = 780;
    constexpr double kHearOutSeconds = 30;
    constexpr services::LinkQuality kQuality{0.05, 0.02, 0.1};
    const services::RoomServer server("127.0.0.1", 0);
    const std::array relays{LossyRelay(server.Port(), kQuality), LossyRelay(server.Port(), kQuality)};
    RoomConnection reference = Enter(server.Port(), true);
    std::array clients{Enter(relays[0].Port(), false), Enter(relays[1].Port(), false)};

    std::array<int, 2> inOrder{};
    const auto hear = [&](std::size_t i) {
        ForEachEvent(clients[i],
                     [&](const wire::EventRaised& event) { inOrder[i] += event.payload == Value(inOrder[i]); });
    };
    double worstError = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (const double due = Now() + kFrameSeconds; Now() < due; Rest(0.0005)) reference.Pump();
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if (frame < kSendingFrames) clients[i].Send(wire::RaiseEvent{1, frame, {}});
            hear(i);
            const double error = std::abs(clients[i].RoomTime() - reference.RoomTime());
            if (frame >= kWarmFrames) worstError = std::max(worstError, error);
        }
    }

    const auto waiting = [&](std::size_t i) { return inOrder[i] < kSendingFrames && !clients[i].IsLost(); };
    for (const double end = Now() + kHearOutSeconds; Now() < end && (waiting(0) || waiting(1)); Rest(kFrameSeconds)) {
        reference.Pump();
        for (std::size_t i = 0; i < clients.size(); ++i) hear(i);
    }
    return std::vector<double>{worstError * 1e3, 2.0 * kSendingFrames - inOrder[0] - inOrder[1]};
});

}  // namespace
}  // namespace tk::bench
