#pragma once

#include "playtest/Playtest.h"
#include "race/flow/GameManager.h"
#include "race/track/Moving.h"

/// Short ways into a race, through the same controls that a script would press.
namespace tk::playtest {

/// Starts a device in the menu and takes it into the room as "Host", "Player" or "Spectator". It stays selected.
/// `network` is as in the step of that name.
void EnterRoom(Playtest& test, const std::string& name, const std::string& role, const std::string& network = "0 0 0");

/// The first of them is the host, who opens the race scene; then all press ready. Returns when the first has been
/// told to start, and leaves that one selected.
void OpenRace(Playtest& test, const std::vector<std::string>& names);

/// Runs until the GO that lets the selected racer leave the grid.
void AwaitGo(Playtest& test, double seconds = 35);

/// A host named "racer", alone in its room, at its GO. `equip` is called on the device before the scene opens.
void StartSoloRace(
    Playtest& test, const std::function<void()>& equip = [] {});

/// The selected spectator finds the print in the simulated room, and pages through the guide.
void SitAtTable(Playtest& test);

/// These are about the current device's race.
race::KartController& Kart();
race::Moving& KartBody();
/// From the start line, within the lap.
float KartDistance();
/// Sets the kart down at rest, as if it had driven there: `yaw` is away from the road's heading.
void PlaceKart(float distance, float lateral = 0, float yaw = 0);

}  // namespace tk::playtest
