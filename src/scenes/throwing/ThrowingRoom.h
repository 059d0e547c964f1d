#pragma once

#include <functional>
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

/// Returns what plays the sound and shows the card for a while. The cards of a board share its place, so each puts the
/// others away.
std::function<void()> AddNews(SceneObject& board, const char* icon, std::string text, const std::string& sound);

/// A counter that celebrates every point.
void AddScore(const ThrowingRoom& room, const char* icon);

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

/// The things to throw, their switcher, the thrower with its dotted preview, and `Next` to take another.
minigames::SwipeShootWithTrajectory& AddSwipeThrower(const ThrowingRoom& room, const std::vector<Throwable>& things,
                                                     const ThrowableBody& body);

}  // namespace tk::scenes
