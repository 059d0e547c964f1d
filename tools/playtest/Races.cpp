#include "playtest/Races.h"

#include "scenes/race/Circuit.h"
#include "scenes/race/KartModels.h"

namespace tk::playtest {

void EnterRoom(Playtest& test, const std::string& name, const std::string& role, const std::string& network) {
    test.Run(fmt::format(R"(device {0}
                            network {2}
                            press Race
                            choose Role {1}
                            press Next
                            type Room Treehouse
                            type Name {0}
                            press Done
                            until log "Joined Room as {1}" 10)",
                         name, role, network));
}

void OpenRace(Playtest& test, const std::vector<std::string>& names) {
    test.Select(names.front());
    test.Run("wait 0.5\npress Start");
    for (const std::string& name : names) {
        test.Select(name);
        test.Run("until log \"Local set GameplayReady\" 10\npress Ready");
    }
    test.Select(names.front());
    test.Run("until log \"START GAMEPLAY NOW\" 10");
}

void AwaitGo(Playtest& test, double seconds) {
    const auto released = [] { return race::GameManager::instance && Kart().IsRunning() && Kart().canMove; };
    if (!test.RunUntil(released, seconds)) throw StepFailure("the kart was not released in time");
}

void StartSoloRace(Playtest& test, const std::function<void()>& equip) {
    EnterRoom(test, "racer", "Host");
    equip();
    OpenRace(test, {"racer"});
    AwaitGo(test);
}

void SitAtTable(Playtest& test) {
    test.Run(R"(until text "Find the picture" 10
                look MapPrint
                press Next
                press Next
                press Next
                press Done)");
}

race::KartController& Kart() { return *race::GameManager::instance->LocalKart; }

race::Moving& KartBody() { return *Kart().sphere->object().Get<race::Moving>(); }

float KartDistance() { return scenes::circuit::Locate(Kart().sphere->transform().Position()).distance; }

void PlaceKart(float distance, float lateral, float yaw) {
    namespace circuit = scenes::circuit;
    for (race::Checkpoint* checkpoint : Kart().scene().FindAll<race::Checkpoint>()) {
        checkpoint->SetThrough(circuit::Locate(checkpoint->transform().Position()).distance < distance);
    }
    const Vec3 position = circuit::At(distance, lateral, scenes::kKartRadius + 0.05f).position;
    Kart().sphere->velocity = {};
    Kart().sphere->transform().SetPosition(position);
    Kart().transform().SetPose({position, Quat::Euler(0, circuit::Heading(distance) + yaw, 0)});
    KartBody().respawnOutQuestionZone(circuit::kQuestions.Contains(distance));
}

}  // namespace tk::playtest
