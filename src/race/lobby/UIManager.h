#pragma once

#include "platform/ui/Dropdown.h"

namespace tk::race {

/// The role screen: opens the chosen role's panel, and stores whether this device races or watches.
class UIManager : public Component {
public:
    static inline Singleton<UIManager> Instance;

    Ref<Dropdown> roleDropdown;
    Ref<SceneObject> mainPanel, hostPanel, playerPanel, spectatorPanel;

    void OnDonePressed();
    /// Back to the choice of role.
    void ShowMainPanel();

private:
    void Awake() override { Instance.Claim(*this); }
    void HidePanels();
};

}  // namespace tk::race
