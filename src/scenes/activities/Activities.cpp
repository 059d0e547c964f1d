#include "scenes/activities/Activities.h"

#include "race/learning/StoryAudio.h"
#include "race/pickups/SpawnCrystalAndPizzasOnTrack.h"
#include "race/pickups/UIManagerGame.h"
#include "scenes/activities/Course.h"
#include "scenes/race/TrackZones.h"

namespace tk::scenes {
namespace {

/// A trigger that goes once the kart has been through it.
class PassedOnce : public Component {
    void OnTriggerExit(Collider&) override {
        CallAfter("Passed", 0, [this] { object().SetActive(false); });
    }
};

/// The first lap's narration. Entries 1 and 3 hold the kart while they explain the quiz ahead.
void AddStory(const Course& course) {
    const struct {
        std::size_t entry;
        float distance;
        const char* line;
    } chapters[] = {{0, -100, "story-parts"}, {2, 8, "story-crystals"}, {1, 114, "story-numerals"},
                    {3, 215, "story-apples"}, {5, 626, "story-wheels"}, {7, 1290, "story-pizza"}};

    auto& narrator = course.sphere.Add<race::StoryAudio>();
    narrator.audioSource = course.AddVoice("Narrator");
    for (const auto& [entry, distance, line] : chapters) {
        narrator.story.resize(std::max(narrator.story.size(), entry + 1));
        narrator.story[entry] = Speech(line);
        SceneObject& zone =
            AddZone(*course.set.kart.moving.storyPerLap.front(), std::to_string(entry), "story", distance);
        // The run-up is also the end of the lap, where the kart has its parts already.
        if (distance < 0) zone.Add<PassedOnce>();
    }
}

/// One spawner lays out crystals and pizzas. What is left of them makes way for the next lap's.
void AddSpawner(const Course& course) {
    SceneObject& spawner = course.set.world.CreateChild("Collectibles");
    spawner.Add<race::SpawnCrystalAndPizzasOnTrack>();
    WhenShown(course.OnLap(2), [&spawner] {
        for (SceneObject* leftover : spawner.Children()) leftover->Destroy();
    });
}

}  // namespace

void AddActivities(const RaceSet& set, const RacerAlerts& alerts) {
    SceneObject& body = set.kart.controller.object();
    const Course course{set, set.racerView.Add<Wayside>(), set.kart.moving.object(), body, body.Add<race::PlayFX>()};
    course.wayside.kart = body.transform;
    course.effects.animator = set.kart.controller.Player;
    course.effects.SoundSource = course.AddVoice("PickupSound");
    course.effects.SoundSource->volume = 0.55f;
    course.effects.PizzaOnScreenSpawnPoint = AddBox(set.hud, "IconStart", {kMiddle, {90, -110}, {}});
    set.racerView.Add<race::UIManagerGame>();

    AddStory(course);
    AddNumberGames(course, alerts);
    AddSpawner(course);
    AddCrystals(course);
    AddPizzas(course);
    AddKartAssembly(course, alerts);
    AddCoinsAndShops(course);

    // Drawn last, so that the icons fly over the counters.
    course.effects.PizzaOnScreenSpawnPoint->SetParent(&set.hud, false);
}

}  // namespace tk::scenes
