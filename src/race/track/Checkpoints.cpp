/*
 * Keeps track of how much of the lap the kart has driven. Triggers set a flag on a checkpoint,
 * Awake gathers the checkpoints into one ordered list, and the lap queries scan those flags
 * through FirstMissed. The flags stay set until resetFullLap, so a new lap has to begin with that
 * call or it would count as full at once.
 */
#include "race/track/Checkpoints.h"

#include "platform/physics/Collider.h"

namespace tk::race {

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (other.HasTag("Untagged")) through = true;
}

void TrackCheckpoints::Awake() {
    for (Checkpoint* checkpoint : object().GetAllInChildren<Checkpoint>()) checkpoints.emplace_back(checkpoint);
    Log("checkpoint : {}", checkpoints.size());
}

// Only an unbroken run counts: with 0, 1 and 3 passed out of five, a scan from 0 gives 2. On an
// empty track a scan from 1 gives 1, which is above the count, so callers must not test for
// equality alone.
int TrackCheckpoints::FirstMissed(int from) const {
    while (from < getNbCheckpoints() && checkpoints[from]->getThrough()) ++from;
    return from;
}

bool TrackCheckpoints::isFullLap() const {
    const bool full = !checkpoints.empty() && FirstMissed(0) == getNbCheckpoints();
    Log("Lap full : {}", BoolText(full));
    return full;
}

bool TrackCheckpoints::eventLastLap() const {
    // With five checkpoints, the first four are enough. A track with one is ruled out, because 0
    // passed would already meet the second test.
    const bool nearlyFull = getNbCheckpoints() > 1 && FirstMissed(0) >= getNbCheckpoints() - 1;
    Log("Can trigger event before new lap : {}", BoolText(nearlyFull));
    return nearlyFull;
}

void TrackCheckpoints::resetFullLap() {
    for (const auto& checkpoint : checkpoints) checkpoint->SetThrough(false);
    Log("reset full lap");
}

Ref<Checkpoint> TrackCheckpoints::getCheckpoint(int ind) const {
    return ind >= 0 && ind < getNbCheckpoints() ? checkpoints[ind] : nullptr;
}

Ref<Checkpoint> TrackCheckpoints::getNextCheckpoint(int ind) const {
    return getCheckpoint(ind + 1 == getNbCheckpoints() ? 0 : ind + 1);
}

int TrackCheckpoints::getActualCheckpoint(std::string_view name) const {
    int index = getNbCheckpoints() - 1;
    while (index > 0 && checkpoints[index]->object().name != name) --index;
    return std::max(index, 0);
}

Ref<SceneObject> TrackCheckpoints::getLastCheckpoint() const {
    if (checkpoints.empty()) return nullptr;
    // The scan starts at 1 so that coming - 1 is a valid index even before anything is passed.
    // With 1 and 2 passed and 3 missed, coming is 3 and checkpoint 2 is returned.
    const int coming = FirstMissed(1);
    return checkpoints[coming < getNbCheckpoints() ? coming - 1 : 0]->object();
}

std::array<float, 2> TrackCheckpoints::getLastCheckpointPos() const {
    Log("pos last checkpoint");
    const int coming = FirstMissed(1);
    for (int passed = 1; passed < coming; ++passed) Log("no checkpoint last");
    if (coming >= getNbCheckpoints()) return {0, 0};
    const SceneObject& last = checkpoints[coming - 1]->object();
    Log("checkpoint last : {}", last.name);
    return {last.transform.Position().x, last.transform.Position().z};
}

float TrackCheckpoints::getLastCheckpointRotation() const {
    for (const auto& checkpoint : checkpoints) {
        if (checkpoint->getThrough()) return checkpoint->transform().Rotation().y;
    }
    return 0;
}

Ref<TrackCheckpoints> FindTrackCheckpoints(const Component& user) {
    auto* found = user.scene().Find<TrackCheckpoints>();
    if (found && found->getNbCheckpoints() > 0) return found;
    LogError("[{}] The track has no checkpoints.", TypeName(typeid(user)));
    return nullptr;
}

}  // namespace tk::race
