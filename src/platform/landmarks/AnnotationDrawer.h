#pragma once

#include <vector>

#include "platform/device/BoundedQueue.h"
#include "platform/landmarks/ImageSourceSolution.h"
#include "platform/ui/Graphic.h"

namespace tk {

/// Lines and dots over a picture, in shares from its upper left corner.
struct Sketch {
    struct Line {
        Vec2 from, to;
        Color color;
        float weight;  ///< of the drawer's line width
    };
    std::vector<Line> lines;

    Sketch& AddPose(const LandmarkList& landmarks);
    Sketch& AddHand(const LandmarkList& landmarks, bool isLeft);
    Sketch& AddBoxes(const std::vector<Rect>& boxes);
};

/// Draws a graph's results in its rectangle, which should cover the camera's picture.
class AnnotationDrawer : public Graphic {
public:
    /// Lets any thread hand in a sketch, even after the drawer is gone.
    class Inbox {
    public:
        /// An inbox of no drawer does nothing.
        void DrawLater(Sketch sketch) const {
            if (latest) latest->Push(std::move(sketch));
        }

    private:
        friend class AnnotationDrawer;
        std::shared_ptr<BoundedQueue<Sketch>> latest;
    };

    float lineWidth = 3;

    /// `expectedToBeMirrored` says that the graph reports what a mirror would show.
    void SetUp(const ImageSource& source, bool expectedToBeMirrored);
    void DrawNow(Sketch sketch) { shown = std::move(sketch); }
    const Inbox& GetInbox() const { return inbox; }

    void Paint(const Painter& painter, const Rect& box) const override;

private:
    void LateUpdate() override;

    Inbox inbox;
    Sketch shown;
    bool flipped = false;
};

}  // namespace tk
