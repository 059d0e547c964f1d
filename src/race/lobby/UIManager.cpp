/*
 * Swaps the panels of the role screen by hiding them all before showing one, so two are never left
 * open together.
 */
#include "race/lobby/UIManager.h"

namespace tk::race {

void UIManager::OnDonePressed() {
    const struct {
        std::string_view text;
        Ref<SceneObject> panel;
        int deviceRole;  ///< 0 races, 1 watches; not a PlayerType
    } roles[] = {{"Host", hostPanel, 0}, {"Player", playerPanel, 0}, {"Spectator", spectatorPanel, 1}};

    const std::string chosen = roleDropdown->ChosenText();
    HidePanels();
    for (const auto& role : roles) {
        // If the chosen text matches no row, all panels stay hidden and the stored role is
        // unchanged.
        if (role.text != chosen) continue;
        SetActive(role.panel, true);
        Prefs().SetInt("playertype", role.deviceRole);
    }
}

void UIManager::ShowMainPanel() {
    HidePanels();
    SetActive(mainPanel, true);
}

void UIManager::HidePanels() { SetAllActive({mainPanel, hostPanel, playerPanel, spectatorPanel}, false); }

}  // namespace tk::race
