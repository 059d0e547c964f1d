#pragma once

#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"

namespace tk::scenes {

/// Karts drive through one another. This turns another kart into a ghost while it would hide the racer's own.
class MakesWay : public Component {
public:
    Ref<Renderer> model;
    Ref<Label> nameLabel;  ///< may be left out

private:
    void LateUpdate() override;
};

}  // namespace tk::scenes
