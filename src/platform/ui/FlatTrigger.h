#pragma once

#include <vector>

#include "platform/ui/RectTransform.h"

namespace tk {

/// A trigger on a canvas: notices when the rectangle of another flat trigger comes to overlap its own.
class FlatTrigger : public Component {
public:
    Event<SceneObject&> onEnter;

private:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    std::vector<Ref<FlatTrigger>> touching;
};

}  // namespace tk
