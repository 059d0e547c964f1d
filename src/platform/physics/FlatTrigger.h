#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace tk {

/// A disc in the x-y plane, for things on a canvas. It meets other flat triggers only, whatever their depth.
class FlatTrigger : public Component {
public:
    float radius = 32;  ///< in its object's own units

private:
    friend class FlatContacts;

    void OnEnable() override;
    void OnDisable() override;
    bool Overlaps(const FlatTrigger& other) const;

    std::vector<Ref<FlatTrigger>> touching;
};

/// Implemented by a component beside a FlatTrigger. It is called in the physics step in which another one arrives.
class FlatTriggerHandler {
public:
    virtual ~FlatTriggerHandler() = default;
    virtual void OnFlatTriggerEnter(FlatTrigger& other) = 0;
};

}  // namespace tk
