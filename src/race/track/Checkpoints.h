#pragma once

#include <array>
#include <vector>

#include "platform/scene/Component.h"

namespace tk::race {

/// A trigger across the road that notes the kart's passing, and where a stuck kart is put back.
class Checkpoint : public Component {
public:
    float spawnRotY = 0;
    Vec3 spawnRotation;  ///< the kart's local Euler angles here; y is the way the track goes on
    bool inQuestionZone = false;

    bool getThrough() const { return through; }
    void SetThrough(bool value) { through = value; }
    float getSpawnRotY() const { return spawnRotY; }
    Vec3 getSpawnRotation() const { return spawnRotation; }

private:
    void OnTriggerEnter(Collider& other) override;

    bool through = false;
};

/// The checkpoints below this object in the order of the track, starting behind the start line. Whatever asks for
/// one that does not exist gets an empty Ref.
class TrackCheckpoints : public Component {
public:
    bool isFullLap() const;
    /// All are passed, but perhaps the last.
    bool eventLastLap() const;
    void resetFullLap();

    int getNbCheckpoints() const { return static_cast<int>(checkpoints.size()); }
    Ref<Checkpoint> getCheckpoint(int ind) const;
    Ref<Checkpoint> getNextCheckpoint(int ind) const;
    /// The index of the checkpoint with that object name, or 0.
    int getActualCheckpoint(std::string_view name) const;

    /// The one before the first that is still to come; checkpoint 0 once none is.
    Ref<SceneObject> getLastCheckpoint() const;
    /// Its x and z; zero once no checkpoint is to come.
    std::array<float, 2> getLastCheckpointPos() const;
    /// The y of the rotation quaternion of the first checkpoint that is passed.
    float getLastCheckpointRotation() const;

private:
    void Awake() override;
    /// The first index from `from` on that is not passed, or the number of checkpoints.
    int FirstMissed(int from) const;

    std::vector<Ref<Checkpoint>> checkpoints;
};

/// The scene's checkpoints. Logs on behalf of `user` and gives nothing when there are none.
Ref<TrackCheckpoints> FindTrackCheckpoints(const Component& user);

}  // namespace tk::race
