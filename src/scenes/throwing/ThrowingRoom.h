#pragma once

#include <string>
#include <vector>

#include "minigames/throwing/Basketball.h"
#include "minigames/throwing/Bins.h"
#include "minigames/throwing/SwipeShootWithTrajectory.h"
#include "scenes/look/Model.h"

namespace tk::scenes {

struct ThrowingRoom {
    Camera& camera;
    SceneObject& hand;  ///< Where things wait to be thrown, a metre ahead and low in the view.
    SceneObject& hud;
    /// Stands the target on the floor ahead: give it the template and the distance.
    minigames::PlaceHoopOnTap& placer;
};

/// The AR view with `Home`, `Again`, and `Recenter` to bring the target back in front of the player.
ThrowingRoom AddThrowingRoom(Scene& scene);

/// Says what to do until the first throw, and gives every throw its sound.
void AddThrowPrompt(const ThrowingRoom& room, std::string text, SceneEvent& onThrown);

/// Chimes, and says the number if it is one that we can say.
void CelebrateCount(int count);

struct Throwable {
    std::string name;
    Model model;
    minigames::BinType bin = {};
};

struct ThrowableBody {
    float radius = 0.1f;
    float bounciness = 0;
    std::string tag = "Untagged";
};

/// The things to throw, their switcher, and the thrower with its dotted preview.
minigames::SwipeShootWithTrajectory& AddSwipeThrower(const ThrowingRoom& room, const std::vector<Throwable>& things,
                                                     const ThrowableBody& body);

}  // namespace tk::scenes
