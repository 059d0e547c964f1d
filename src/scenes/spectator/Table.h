#pragma once

#include "scenes/look/ArRoom.h"
#include "scenes/look/Ui.h"
#include "spectator/gifts/ToolGiftManager.h"
#include "spectator/guide/GroundArrows.h"
#include "spectator/obstacles/RemoveObsticlesAR.h"
#include "spectator/tools/ARGazeInteractor.h"
#include "spectator/tools/ToolInventory.h"

namespace tk::scenes {

class RobotFactory;

/// The frame of a spectator's side of the race, which its builders fill.
struct Table {
    /// The track on the print, in the racer's own coordinates. Hidden until the print has been found.
    SceneObject& land;
    /// Shown with the land.
    SceneObject& hud;
    spectator::RemoveObsticlesAR& obstacles;
    spectator::ToolInventory& inventory;
    spectator::ARGazeInteractor& gaze;
    spectator::GroundArrowMesh& arrows;
};

/// Where the card that asks something of the child goes. The one shown last covers the others.
constexpr Place kCardPlace{kTop, {20, -70}, {780, 112}};

/// Lets gaze and touch find an object within `radius` of a point `height` above it.
Collider& MakeTarget(SceneObject& object, std::string tag, float radius, float height);
/// Has a canvas in the world always face the camera, and never be hidden.
SceneObject& MakeBillboard(SceneObject& canvas);
SceneObject& AddBillboard(SceneObject& parent, std::string name, Vec3 position, Vec2 size, float worldHeight);
/// A hidden card with a picture and a sentence.
SceneObject& AddCard(SceneObject& hud, std::string name, std::string_view icon, std::string text, Color accent,
                     const Place& place = kCardPlace);
/// Makes room at a card's right end for a button.
Button& AddCardButton(SceneObject& card, std::string name, std::string_view icon, std::string word);
void ComeToFrontWhenShown(SceneObject& object);
/// Hides the object again that long after each time it is shown.
void HideAfter(SceneObject& object, float seconds);

/// A hidden card of the hint robot: shown, it says one of the lines in assets/speech/ and goes away by itself.
SceneObject& AddRobertPopUp(SceneObject& hud, std::string text, const std::vector<std::string>& speeches,
                            const Place& place);

/// Hidden; shown, it counts 3, 2, 1 and the last word, and goes away.
SceneObject& AddCountdownCard(SceneObject& hud, std::string name, std::string lastWord);

// The builders, in the order in which their work is drawn.
void AddPickups(const Table& table);
void AddInventory(const Table& table);
void AddWorkButtons(const Table& table);
void AddHintRobot(const Table& table);
void AddGuide(const Table& table, const RobotFactory& robots, SceneObject& owner);
void AddTableObstacles(const Table& table, const RobotFactory& robots);
void AddWall(const Table& table, const RobotFactory& robots);
void AddGifts(const Table& table);

/// The one that an earlier race left, or a new one.
spectator::ToolGiftManager& GiftManager(Scene& scene);

/// A heap of rocks with three robot slots that belongs to no race.
spectator::ARObsticles& AddPracticeRocks(const Table& table, const RobotFactory& robots, Vec3 place);

}  // namespace tk::scenes
