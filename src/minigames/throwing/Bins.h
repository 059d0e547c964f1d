#pragma once

#include <string>

#include "platform/device/NamedEnum.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Label.h"

namespace tk::minigames {

/// A recycling bin, on the object of its trigger.
class BinTarget : public Component {
public:
    enum class BinType { Blue, Green, Black, Brown };

    BinType binType = BinType::Blue;
    bool isBroken = false;
    Ref<SceneObject> brokenVisual;

    void SetBroken(bool value);
    /// The names from the scene's root down to this object, joined by "/".
    std::string GetFullPath() const;

private:
    void Awake() override;
    std::string_view BrokenVisualName() const { return brokenVisual ? std::string_view(brokenVisual->name) : "NULL"; }
};

using BinType = BinTarget::BinType;

/// Gives `EnumName` the names of the bin types.
constexpr std::string_view Enumerators(BinType) { return "Blue, Green, Black, Brown"; }

/// A piece to throw, which knows its bin.
class TrashItem : public Component {
public:
    BinType correctBinType = BinType::Blue;
    bool hasScored = false;

private:
    void OnEnable() override { hasScored = false; }
    void OnTriggerEnter(Collider& other) override;
};

/// Shows how many pieces a bin holds, with a short effect each time it is told to.
class BinCounterDisplay : public Component {
public:
    BinType binType = BinType::Blue;
    Ref<SceneObject> ParticleFX;
    Ref<Label> countText;

    void UpdateDisplay();
    void PlayParticle();
    void TurnOffParticleFX() { SetActive(ParticleFX, false); }

private:
    void Start() override { UpdateDisplay(); }
};

}  // namespace tk::minigames
