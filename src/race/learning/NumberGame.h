#pragma once

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "race/learning/Choice.h"

namespace tk::race {

/// What the number games on the kart's sphere share: their numbers in sound and picture, and their praise.
class NumberGame : public Component {
public:
    std::vector<Sprite> numbersQuantity;  ///< entry n - 1 shows n things
    std::vector<AudioClip> numbers;       ///< entry n - 1 says n
    Ref<Animator> kartAnimator;           ///< the mascot's
    Ref<AudioSource> audioGameplay, audioNumbers;
    AudioClip woohoo;
    Ref<ParticleSystem> happy, sad, explosion;

protected:
    void Show(const Ref<Choice>& choice, int n, bool asPicture) const;
    void Praise(const Choice& answer);
};

}  // namespace tk::race
