#pragma once

#include "race/pickups/PlayFX.h"
#include "scenes/look/Ui.h"
#include "scenes/race/Circuit.h"
#include "scenes/spectator/RacerAlerts.h"

/// What the builders of the activities share.
namespace tk::scenes {

/// Shows things only while the kart is near them. Far away they cost neither drawing nor physics.
class Wayside : public Component {
public:
    Ref<Transform> kart;

    /// An empty group for whatever lies on that stretch.
    SceneObject& AddSpot(SceneObject& parent, std::string name, circuit::Stretch stretch);

private:
    void Update() override;

    std::vector<std::pair<Ref<SceneObject>, circuit::Stretch>> spots;
};

struct Course {
    const RaceSet& set;
    Wayside& wayside;
    /// The kart's sphere meets zones, answers, coins and wares; its body meets crystals, pizzas and parts.
    SceneObject &sphere, &body;
    race::PlayFX& effects;

    SceneObject& Spot(SceneObject& parent, std::string name, float from, float to) const {
        return wayside.AddSpot(parent, std::move(name), {from, to});
    }
    /// The group that is there on one lap only, counting from 1.
    SceneObject& OnLap(int lap) const { return *set.kart.moving.objectsPerLaps.at(lap - 1); }

    AudioSource& AddVoice(std::string name) const {
        return set.racerView.CreateChild(std::move(name)).Add<AudioSource>();
    }
    /// A burst on the kart, of stars unless an icon is given.
    ParticleSystem& AddBurst(Color color, std::string_view icon = "") const;
    /// A picture that flies from the kart to `counter`.
    static Template FlyingIcon(Sprite picture, SceneObject& counter, float seconds = 0.9f);
};

/// "one" to "ten".
std::vector<AudioClip> SpokenNumbers();
inline AudioClip Speech(const std::string& name) { return AudioClip::Load("speech/" + name); }
inline AudioClip Sound(const std::string& name) { return AudioClip::Load("sounds/" + name); }

/// An object at a place on the track, facing along the road.
SceneObject& AddOnTrack(SceneObject& parent, std::string name, float distance, float lateral, float height);
/// Bobs and sways, to show that it wants to be picked up.
void MakeTempting(SceneObject& figure);

void AddNumberGames(const Course& course, const RacerAlerts& alerts);
void AddCrystals(const Course& course);
void AddPizzas(const Course& course);
void AddCoinsAndShops(const Course& course);
void AddKartAssembly(const Course& course, const RacerAlerts& alerts);

}  // namespace tk::scenes
