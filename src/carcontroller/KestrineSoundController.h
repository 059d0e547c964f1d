#pragma once

#include "carcontroller/KestrineCarController.h"
#include "platform/audio/AudioSource.h"

namespace tk::Kestrine {

/// Makes the engine and the tyres sound higher, and the tyres louder, the faster the car goes.
class KestrineSoundController : public Component {
public:
    bool useSounds = false;
    Ref<KestrineCarController> kestrineCarController;
    Ref<AudioSource> tireAudio, engineAudio;
    float maxVolume = 0.5f;

    void TurnOnEngineSound();
    void TurnOffEngineSound();

private:
    void Start() override;
    void Update() override;
    bool IsWired() const;

    bool alreadyPlaying = false;
};

/// Thumps when the wheel on its object is hit hard. It plays that object's audio source.
class KestrineSuspensionBumpDetector : public Component {
public:
    float bumpForceThreshold = 12000;  ///< newtons
    float cooldownTime = 0.1f;         ///< seconds

private:
    void Start() override;
    void Update() override;

    Ref<WheelCollider> wheelCollider;
    Ref<AudioSource> bumpSound;
    float nextPlayTime = 0;
};

}  // namespace tk::Kestrine
