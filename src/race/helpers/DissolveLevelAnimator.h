#pragma once

#include <string>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/render/Renderer.h"

namespace tk::race {

/// Eats pieces of the level away by animating one property of their materials.
class DissolveLevelAnimator : public Component {
public:
    std::vector<Ref<Renderer>> targetRenderers;
    std::string propertyName = "_DisloveLevel";
    float targetValue = 3;
    float duration = 2;  ///< seconds
    Curve curve = Curve::Linear();

    /// Dissolves the pieces and then switches them off.
    void PlayToFull();
    void PlayTo(float value, float time);
    void Off();

private:
    void Awake() override;
    Routine Animate(float end, float time);
    void Write(float value);

    std::string _propId;
    RoutineHandle _routine;
};

}  // namespace tk::race
