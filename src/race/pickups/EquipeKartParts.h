#pragma once

#include "platform/ui/Label.h"
#include "race/kart/KartController.h"
#include "race/pickups/MiniMap.h"

namespace tk::race {

/// One modification of the kart.
struct PartsToEquipe {
    std::string partName;
    Ref<Image> PartIcon;  ///< its first child is the tick
    std::vector<Ref<SceneObject>> NewParts, OldParts;
};

/// A kart part on the track, tagged "part". Once it is hidden, the next one appears.
class KartParts : public Component {
public:
    std::string partName;
    float Delay = 0;  ///< seconds
    Ref<SceneObject> NextObject;

private:
    void OnDisable() override;
    void TurnOn() { SetActive(NextObject, true); }
};

/// On the kart: fits each part that it drives through, and opens the race proper once it has them all.
class EquipeKartParts : public Component {
public:
    /// Entry 1 is "backwheels" (right, left; each wheel a first child), entry 3 is "frontwheels" (right, left).
    std::vector<PartsToEquipe> Modification;
    Ref<KartController> controller;
    Ref<Label> ItemPicked;

    // Hidden once the kart is whole.
    std::vector<Ref<SceneObject>> StartObs;
    Ref<SceneObject> KartSideViewPortal, KartSideViewCamera, CollectedItemsPanel;
    // Shown then.
    Ref<SceneObject> WarningVideoPortal;
    Ref<Image> MapSource;
    Sprite NewMap;
    Ref<MiniMap> MiniMapFlag;

    SceneEvent OnPartEquiped, OnAllPartsEquiped;

    std::string CurrentPartName;
    int ItemsPicked = 0;

private:
    void OnTriggerEnter(Collider& other) override;
    void CheckPart();
    void ReplaceWheels();
    void TurnOffObs();
    SceneObject* NewPart(std::size_t modification, std::size_t index) const;
};

}  // namespace tk::race
