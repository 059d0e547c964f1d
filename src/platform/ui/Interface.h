#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Control.h"

namespace tk {

class Canvas;
class Overlay;
class TextField;

/// A device's user interface: it lays out and draws the canvases, and turns touches and keys into their events.
class Interface : public System {
public:
    static Interface& Current() { return Device::Current().Get<Interface>(); }
    Interface();

    Ref<TextField> focusedField;

    /// The object that a touch at that pixel would go to or be stopped by, or null.
    SceneObject* ObjectAt(Vec2 screenPoint) const;
    /// The texts of all shown labels, on the screen and in the world.
    std::vector<std::string> VisibleTexts() const;

    /// Shows a line over everything, in this frame only. The position is in pixels from the upper left.
    void DebugLabel(Vec2 position, std::string text) { debugLabels.emplace_back(position, std::move(text)); }

    void Run(Phase phase) override;

private:
    friend class Canvas;

    std::vector<Canvas*> BackToFront() const;
    void Deliver(const Touch& touch);
    void Paint(Overlay& overlay) const;

    std::vector<Canvas*> canvases;
    int canvasesWoken = 0;
    std::map<int, Ref<SceneObject>> held;  ///< by finger
    std::vector<std::pair<Vec2, std::string>> debugLabels;
};

/// True when a control or a blocking graphic lies at that pixel, so that the game beneath should ignore the touch.
inline bool IsOverControl(Vec2 screenPoint) { return Interface::Current().ObjectAt(screenPoint) != nullptr; }

}  // namespace tk
