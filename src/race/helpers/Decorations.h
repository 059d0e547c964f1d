#pragma once

#include "platform/render/Renderer.h"

namespace tk::race {

/// Lets the clouds drift around the sky.
class RotateSky : public Component {
public:
    float speed = 0.4f;  ///< degrees per second

private:
    void Update() override;
};

/// Takes on its parent's local scale.
class ParticleScaling : public Component {
    void Update() override;
};

/// Bobs up and down around where it started.
class Egglets_Jump : public Component {
public:
    float amplitude = 0.6f;
    float frequency = 1;  ///< radians per second

protected:
    void Start() override { startPos = transform().Position(); }
    void Update() override;

private:
    Vec3 startPos;
};

/// Bobs, and spins another object.
class RotationObject : public Egglets_Jump {
public:
    float speed = 1.25f;  ///< degrees per frame
    Ref<SceneObject> particle;

private:
    void Update() override;
};

/// Spins about its own z axis.
class FinsRotation : public Component {
public:
    float rotation = 2;  ///< degrees per frame

private:
    void Update() override { transform().Rotate({0, 0, rotation}); }
};

/// Two halves of a gate that slide apart along the world's x axis.
class SeparatorMove : public Component {
public:
    Ref<Transform> leftSeparator, rightSeparator;
    float pushDistance = 5;
    float moveSpeed = 5;  ///< per second

    void PushSeparators(bool push) { isPushed = push; }

private:
    void Start() override;
    void Update() override;

    Vec3 leftStart, rightStart;
    bool isPushed = false;
};

/// Chooses which picture of a shared material this object shows.
class TextureArrayIndex : public Component {
public:
    int index = 0;

private:
    void Start() override;

    Ref<Renderer> rend;
};

/// Marks a scene that wants the phone's home bar hidden. No system that we run on has such a bar.
class HomeIndicatorHider : public Component {};

}  // namespace tk::race
