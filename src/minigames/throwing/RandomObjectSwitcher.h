#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace tk::minigames {

/// Shows one of the things to throw at a time, and the hint over the bin that it belongs in. It offers only objects
/// with a TrashItem whose bin works, and never the same one twice running while there is a choice.
class RandomObjectSwitcher : public Component {
public:
    static inline Singleton<RandomObjectSwitcher> Instance;

    std::vector<Ref<SceneObject>> objects;
    /// Each has a particle system. One that is left out is looked for by name: "PortalBlue" and so on.
    Ref<SceneObject> blueHint, greenHint, blackHint, brownHint;

    /// Empty when there is nothing to offer.
    Ref<SceneObject> CurrentObject;

    void ActivateRandomObject();
    /// Replaces the current object only if its bin has broken.
    void RefreshAfterBinStateChanged();
    void UpdateBinHint();
    void FindBinHints();
    void TurnOffAllHints();

private:
    void Awake() override { Instance = this; }
    void Start() override;

    int currentIndex = -1;
};

}  // namespace tk::minigames
