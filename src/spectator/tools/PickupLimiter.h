#pragma once

#include <optional>
#include <string>

#include "platform/scene/Component.h"

namespace tk::spectator {

/// Decides whether a pickup may be taken. One that is taken disappears; one too many is outlined in red.
class PickupLimiter : public Component {
public:
    /// The tools that lie about on the map. These numbers never leave the limiter.
    enum class ToolType { Axe, Hammer, Pickaxe, Shovel, Spanner, Chisel };

    static inline Singleton<PickupLimiter> Instance;

    int maxPerType = 3;
    std::string normalOutlineLayer = "Outline", blockedOutlineLayer = "OutlineRed";
    bool renderersAreUnderFirstChild = true;

    int MaxPerType() const { return maxPerType; }
    /// The tool that a pickup's tag stands for.
    static std::optional<ToolType> ToolTagged(std::string_view tag);

    /// Takes a robot egg or a tool, told apart by the object's tag.
    bool TryPickup(SceneObject* pickup);
    int GetToolCount(ToolType tool) const;
    void IncrementToolAndUpdateUI(ToolType tool);
    static Transform* GetRenderRoot(const SceneObject& pickup);

private:
    void Awake() override { Instance.Claim(*this); }
    bool TryPickupRobot(SceneObject& egg);
    bool TryPickupTool(SceneObject& pickup, ToolType tool);
    /// Outlines the pickup, and hides it when there is room for it.
    bool Take(SceneObject& pickup, int held) const;
};

}  // namespace tk::spectator
