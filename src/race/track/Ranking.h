#pragma once

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "race/track/Checkpoints.h"

namespace tk::race {

/// How far a kart has come.
class PlayerProgress : public Component {
public:
    int lap = 0;  ///< crossings of the start line
    int checkPointInd = 0;
    float distanceToNextCheckpoint = 0;

private:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    Ref<TrackCheckpoints> trackCheckpoints;
    Ref<Checkpoint> nextCheckpoint;
};

/// Ranks the karts of this device every frame, and shows the local kart's place.
class RaceManager : public Component {
public:
    /// The local kart first; their objects' names must differ.
    std::vector<Ref<PlayerProgress>> players;
    Ref<TrackCheckpoints> trackCheckpoints;
    Ref<RawImage> rankPlaceHolder;
    std::vector<Sprite> numberRank;  ///< first place, second place, ...

    /// Freezes everybody's progress.
    void endRace();

private:
    void Start() override;
    void Update() override;

    std::vector<Ref<PlayerProgress>> rankPlayers;  ///< the leader first
    std::string nameLocalPlayer;
    int totalPlayers = 0, totalCheckpoints = 0;
};

}  // namespace tk::race
