#pragma once

#include "platform/scene/Component.h"

namespace tk::minigames {

/// Keeps the game over the whole screen, with the system's bars out of a child's way.
class AndroidImmersiveMode : public Component {
public:
    /// The window hides the system's bars as a part of going full screen.
    void HideSystemUI() { Device::Current().screen.fullScreen = true; }

private:
    void Start() override { HideSystemUI(); }
    void OnFocusChanged(bool focused) override {
        if (focused) HideSystemUI();
    }
};

}  // namespace tk::minigames
