#pragma once

#include "platform/audio/AudioSource.h"

namespace tk::spectator {

/// The hint robot: holds the pop-ups that explain the spectators' play.
class Robert : public Component {
public:
    static inline Singleton<Robert> Instance;

    Ref<SceneObject> YouNeedMoreWorkerBots, EquipeTools, MaxWorkerBots, MaxTools, DeployWorkerBots;

    /// Shows a pop-up unless the preference `key` says that it has been shown before.
    static void HintOnce(const std::string& key, Ref<SceneObject> Robert::*popUp) {
        if (!Instance || Prefs().HasKey(key)) return;
        SetActive((*Instance).*popUp, true);
        Prefs().SetInt(key, 1);
    }

private:
    void Start() override { Instance.Claim(*this); }
};

/// Sits on one of the hint robot's pop-ups, beside an audio source.
class TurnOffRobert : public Component {
public:
    std::vector<AudioClip> WarningClips;

    void TurnOff() { object().SetActive(false); }
    void PlayAudio() {
        auto* source = object().Get<AudioSource>();
        if (source && !WarningClips.empty()) source->Play(WarningClips[Rng().Index(WarningClips.size())]);
    }
};

}  // namespace tk::spectator
