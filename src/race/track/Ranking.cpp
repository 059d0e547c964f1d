/*
 * Each kart's PlayerProgress turns the triggers it touches into a lap, a checkpoint index and a
 * distance, and RaceManager sorts the karts by these three every frame. The local kart is
 * recognised by its object's name, and its place picks the picture to show.
 */
#include "race/track/Ranking.h"

#include "platform/physics/Collider.h"

namespace tk::race {

void PlayerProgress::Start() {
    trackCheckpoints = FindTrackCheckpoints(*this);
    if (trackCheckpoints) nextCheckpoint = trackCheckpoints->getCheckpoint(checkPointInd);
}

void PlayerProgress::Update() {
    // Without checkpoints the distance stays 0, and lap and index never change either.
    if (!nextCheckpoint) return;
    distanceToNextCheckpoint = Distance(transform().Position(), nextCheckpoint->transform().Position());
}

void PlayerProgress::OnTriggerEnter(Collider& other) {
    if (!trackCheckpoints) return;
    if (other.HasTag("checkpoint")) {
        checkPointInd = trackCheckpoints->getActualCheckpoint(other.object().name);
        nextCheckpoint = trackCheckpoints->getNextCheckpoint(checkPointInd);
    } else if (other.HasTag("start")) {
        ++lap;
        checkPointInd = 0;
        nextCheckpoint = trackCheckpoints->getCheckpoint(0);
    }
}

void RaceManager::Start() {
    // Null entries must go before the count is taken and the front kart is read.
    std::erase(players, nullptr);
    totalCheckpoints = trackCheckpoints ? trackCheckpoints->getNbCheckpoints() : 0;
    totalPlayers = static_cast<int>(players.size());
    rankPlayers = players;
    Log("nb players : {} - nb ck : {}", totalPlayers, totalCheckpoints);
    if (players.empty()) return LogError("[RaceManager] There is no kart to rank.");
    if (numberRank.size() < players.size()) LogError("[RaceManager] Some places have no picture.");
    // Taken here because Update sorts `players`, after which the front is the leader.
    nameLocalPlayer = players.front()->object().name;
}

void RaceManager::Update() {
    std::erase(players, nullptr);
    std::ranges::sort(players, {}, [](const Ref<PlayerProgress>& kart) {
        // Negated so that higher counts sort first: lap 2, checkpoint 1 gives (-2, -1) and beats
        // lap 1, checkpoint 5 with (-1, -5). Distance decides only between karts level on both.
        return std::tuple(-kart->lap, -kart->checkPointInd, kart->distanceToNextCheckpoint);
    });
    rankPlayers = players;
    for (std::size_t place = 0; place < std::min(rankPlayers.size(), numberRank.size()); ++place) {
        if (rankPlaceHolder && rankPlayers[place]->object().name == nameLocalPlayer) {
            rankPlaceHolder->texture = numberRank[place].texture;
        }
    }
}

void RaceManager::endRace() {
    for (const auto& kart : rankPlayers) {
        if (kart) kart->SetEnabled(false);
    }
}

}  // namespace tk::race
