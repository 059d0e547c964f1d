#pragma once

#include "spectator/obstacles/RemoveObsticlesAR.h"
#include "support/Party.h"

namespace tk::test {

/// An obstacle copy with ten rocks and five robot slots for rocks.
inline spectator::ARObsticles& AddObstacleCopy(SceneObject& object, int index) {
    auto& copy = object.Add<spectator::ARObsticles>();
    copy.Index = index;
    for (int i = 0; i < 10; ++i) copy.Rocks.emplace_back(object.CreateChild("Rock"));
    for (int slot = 0; slot < 5; ++slot) {
        SceneObject& robot = *copy.WorkerBots.emplace_back(object.CreateChild("Robot"));
        robot.SetActive(false);
        auto& worker = robot.Add<spectator::WorkerBot>();
        worker.mARObsticles = copy;
        worker.BotIndex = slot;
    }
    return copy;
}

/// A spectator's phone in the party's room, joined as one, with a coordinator and one shown obstacle copy.
struct Site {
    explicit Site(Party& party) : phone(party.Join({{"PlayerType", 2}})) {
        phone.scene.Assemble([this] {
            SceneObject& director = phone.scene.Create("Obstacles");
            director.Add<NetworkView>("Obstacles");
            coordinator = director.Add<spectator::RemoveObsticlesAR>();
            copy = AddObstacleCopy(phone.scene.Create("Rocks"), 0);
            coordinator->ObsticlesAR = {copy->object()};
        });
        party.RunFrames(3);
    }

    /// Makes the phone current.
    spectator::RemoveObsticlesAR& Use() const {
        phone.MakeCurrent();
        return *coordinator;
    }
    spectator::WorkerBot& Robot(int slot) const { return *copy->WorkerBots[slot]->Get<spectator::WorkerBot>(); }
    bool Shown() const { return copy->object().IsActive(); }

    Phone& phone;
    Ref<spectator::RemoveObsticlesAR> coordinator;
    Ref<spectator::ARObsticles> copy;
};

}  // namespace tk::test
