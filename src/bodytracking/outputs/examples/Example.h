#pragma once

#include "bodytracking/core/Link.h"
#include "platform/ui/Label.h"

namespace tk::body {

/// The base of an example that listens while it is enabled, and may have something to say.
class Example : public Component {
public:
    Ref<Label> display;  ///< optional: shows the last line that the example logged

protected:
    /// Adds the example's handlers under `subscriber`.
    virtual void Listen(const Tracked& /*subscriber*/) {}

    void OnEnable() override { Listen(listening.Renew()); }
    void OnDisable() override { listening.End(); }

    void Say(const std::string& line) const {
        Log("{}", line);
        SetText(display, line);
    }
    void Say(Vec3 point) const { Say(fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z)); }

private:
    Subscription listening;
};

}  // namespace tk::body
