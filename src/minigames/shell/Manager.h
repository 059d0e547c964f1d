#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace tk::minigames {

/// The scene menu: its buttons load scenes and open the web site. From its start the screen never dims.
class Manager : public Component {
public:
    std::string WebsiteLink;
    SceneEvent onLinkNotOpened;

    void LoadA(const std::string& sceneName) { Device::Current().LoadScene(sceneName); }
    void OpenLink();

private:
    void Start() override { Device::Current().screen.sleepTimeout = Screen::kNeverSleep; }
};

}  // namespace tk::minigames
