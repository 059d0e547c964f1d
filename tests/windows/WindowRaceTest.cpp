#include <chrono>
#include <thread>

#include "app/Services.h"
#include "platform/room/RoomListener.h"
#include "playtest/Races.h"
#include "race/protocol/RaceEvents.h"
#include "race/protocol/RaceProperties.h"
#include "scenes/race/Circuit.h"
#include "support/GameWindow.h"
#include "support/Patience.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

using namespace std::chrono_literals;
namespace circuit = scenes::circuit;

/// Sits in the room as one more player, only to see where the karts are.
class Onlooker : public RoomListener {
public:
    std::map<std::string, Pose> karts;

private:
    void OnConnected() override { Room().JoinRoom("Den"); }
    void OnJoinedRoom() override { Room().SetLocalProperties({{race::PROP_PLAYER_READY, true}}); }
    void OnEvent(const RoomEvent& event) override {
        if (const auto pose = event.As<race::KartPose>()) karts[pose->playerName] = {pose->position, pose->rotation};
    }
};

/// A game in its window. A windowless twin takes the same way through the lobby, and tells where the controls are.
class Child {
public:
    Child(playtest::Playtest& twins, const std::string& server, std::string childName)
        : name(std::move(childName)), window({"--server", server}), twins(twins) {
        twins.Start(name);
    }

    void Enter(const std::string& role) {
        for (const std::string& control : {std::string("Race"), role + "Card", std::string("Next")}) Press(control);
        Type("Room", "Den");
        Type("Name", name);
        Press("Done");
        ASSERT_TRUE(window.AwaitLine("Joined Room as " + role)) << window.game.Output();
    }

    void Press(const std::string& control) {
        window.Click(PlaceOf(control));
        twins.Run("press " + control + "\nwait 0.5");
        std::this_thread::sleep_for(700ms);
    }

    /// With the arrow keys, from what the room hears of the kart. At the quiz it guesses a lane, and each time a
    /// wrong answer puts it back it tries the next, so that it is through by the third try.
    void Steer(const Pose& kart) {
        const float distance = circuit::Locate(kart.position).distance;
        if (distance < lastDistance - 5) guess = guess < 1 ? guess + 1 : -1;
        lastDistance = distance;
        float lane = circuit::kQuestions.Contains(distance) ? guess : 0;
        for (const circuit::Blockage& obstacle : circuit::kObstacles) {
            if (circuit::Stretch{obstacle.distance - 45, obstacle.distance}.Contains(distance))
                lane = obstacle.freeSide;
        }
        const Vec3 toGoal = circuit::At(distance + 28, lane * 6.5f).position - kart.position;
        const float off = SignedAngle(kart.rotation * kForward, ProjectOnPlane(toGoal, kUp), kUp);
        // A key is full lock, and the kart turns on for a while after it is let go: so it is tapped, not held.
        const bool taps = std::chrono::steady_clock::now().time_since_epoch() % 320ms < 12ms * std::abs(off);
        window.Hold(!taps || std::abs(off) < 4 ? "" : off > 0 ? "Right" : "Left");
    }

    const std::string name;
    GameWindow window;
    bool finished = false;

private:
    Vec2 PlaceOf(const std::string& control) {
        const Vec3 place = twins.Select(name).device->scene.FindByName(control)->transform.Position();
        return {place.x, place.y};
    }
    void Type(const std::string& field, const std::string& text) {
        Press(field);
        window.Type(text);
        twins.Run(fmt::format("type {} {}", field, text));
        std::this_thread::sleep_for(700ms);
    }

    playtest::Playtest& twins;
    float guess = 0, lastDistance = 0;
};

TEST(RealWindows, TwoRacersAndASpectatorPlayAWholeRaceThroughTheServer) {
    const TemporaryFolder data;
    playtest::Process server({ProgramFolder() / "tallykart-server", "--port", "0", "--data-dir", data.path});
    const std::string line = server.AwaitLine("Serving rooms and accounts on", PatienceSeconds(60)).value();
    const std::string address = line.substr(line.rfind(' ') + 1);

    playtest::Playtest twins({});
    Child host(twins, address, "Mia"), player(twins, address, "Player1"), fan(twins, address, "Sam");
    ASSERT_NO_FATAL_FAILURE(host.Enter("Host"));
    ASSERT_NO_FATAL_FAILURE(player.Enter("Player"));
    ASSERT_NO_FATAL_FAILURE(fan.Enter("Spectator"));
    host.Press("Start");
    for (Child* child : {&host, &player, &fan}) {
        ASSERT_TRUE(child->window.AwaitLine("Local set GameplayReady = False")) << child->window.game.Output();
        child->Press("Ready");
    }
    ASSERT_TRUE(fan.window.AwaitLine("START GAMEPLAY NOW"));
    for (const auto giveUp = std::chrono::steady_clock::now() + Patience(60);
         !fan.window.AwaitLine("Set SpecReady = true", 1);) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the spectator never found the picture";
        fan.window.DragWithRightButton({0, -20});
    }

    Phone phone;
    app::ProvideServices(phone, app::ParseServerAddress(address).value());
    const Onlooker& onlooker = phone.Add<Onlooker>();
    Room().Connect();
    const auto start = std::chrono::steady_clock::now();
    // Where each racer is, every half minute, so that a race that never ends shows where it stuck.
    const auto whereabouts = [&] {
        std::string text;
        for (const Child* racer : {&host, &player}) {
            if (!onlooker.karts.contains(racer->name)) continue;
            const circuit::Spot spot = circuit::Locate(onlooker.karts.at(racer->name).position);
            text += fmt::format(" {} {} at {:.0f} m, {:+.1f} m aside;", racer->name,
                                racer->finished ? "finished" : "racing", spot.distance, spot.lateral);
        }
        return text;
    };
    auto reported = start;
    for (auto last = start; !host.finished || !player.finished;) {
        std::this_thread::sleep_for(15ms);
        const auto now = std::chrono::steady_clock::now();
        if (now - reported > 30s) {
            reported = now;
            fmt::print("After {} s:{}\n", std::chrono::duration_cast<std::chrono::seconds>(now - start).count(),
                       whereabouts());
            std::fflush(stdout);
        }
        ASSERT_LT(now - start, Patience(12 * 60)) << whereabouts() << "\n"
                                                  << (host.finished ? player : host).window.game.Output();
        phone.Step(std::chrono::duration<double>(now - std::exchange(last, now)).count());
        for (Child* racer : {&host, &player}) {
            if (onlooker.karts.contains(racer->name)) racer->Steer(onlooker.karts.at(racer->name));
            racer->finished = racer->finished || racer->window.AwaitLine("game end", 0.002);
        }
    }

    EXPECT_TRUE(fan.window.AwaitLine("EVENT_30SEC_PASSED received"));
    for (Child* child : {&host, &player, &fan}) {
        EXPECT_EQ(child->window.game.Terminate(), 0);
        EXPECT_THAT(child->window.game.Output(), testing::Not(testing::HasSubstr("error: ")));
    }
    EXPECT_EQ(server.Terminate(), 0);
}

}  // namespace
}  // namespace tk::test
