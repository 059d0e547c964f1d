/*
 * Turns landmarks and boxes into weighted lines in picture shares, and paints the current sketch
 * as polygons with rounded ends. A sketch arrives directly through DrawNow or through the inbox's
 * queue, which LateUpdate empties. SetUp has to come first for the inbox to work, as it creates
 * that queue and settles whether x is flipped.
 */
#include "platform/landmarks/AnnotationDrawer.h"

#include "platform/ui/Painter.h"

namespace tk {
namespace {

constexpr Color kLeftColor = Color::Hex(0xFFB400), kRightColor = Color::Hex(0x00C8B4), kBoxColor = Color::Hex(0x9A6BE3);

using Chains = std::initializer_list<std::initializer_list<std::size_t>>;

void AddChains(Sketch& sketch, const LandmarkList& landmarks, Chains chains, Color dotColor, float weight) {
    // A missing coordinate is drawn as 0.
    const auto at = [&](std::size_t i) { return Vec2{landmarks[i].x.value_or(0), landmarks[i].y.value_or(0)}; };
    for (const auto& chain : chains) {
        // One index out of range drops the whole chain, so an empty landmark list draws nothing.
        if (std::ranges::max(chain) >= landmarks.size()) continue;
        for (const auto* point = chain.begin() + 1; point < chain.end(); ++point) {
            sketch.lines.push_back({at(point[-1]), at(*point), kWhite, weight});
        }
        // A dot is a line of no length, which Paint rounds into an octagon. Dots follow their
        // chain's lines so that they are painted after them.
        for (const std::size_t point : chain) sketch.lines.push_back({at(point), at(point), dotColor, 2.6f * weight});
    }
}

}  // namespace

Sketch& Sketch::AddPose(const LandmarkList& landmarks) {
    // Goes first: its white dots at 11, 12, 23 and 24 are then painted over by the coloured ones
    // of the two sides.
    AddChains(*this, landmarks, {{11, 12}, {23, 24}}, kWhite, 1);
    AddChains(*this, landmarks, {{19, 15, 13, 11, 23, 25, 27, 31}}, kLeftColor, 1);
    AddChains(*this, landmarks, {{20, 16, 14, 12, 24, 26, 28, 32}}, kRightColor, 1);
    return *this;
}

Sketch& Sketch::AddHand(const LandmarkList& landmarks, bool isLeft) {
    AddChains(
        *this, landmarks,
        {{0, 5, 9, 13, 17, 0}, {0, 1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}},
        isLeft ? kLeftColor : kRightColor, 0.45f);
    return *this;
}

Sketch& Sketch::AddBoxes(const std::vector<Rect>& boxes) {
    for (const Rect& box : boxes) {
        const Vec2 corners[] = {box.Min(), {box.Max().x, box.y}, box.Max(), {box.x, box.Max().y}};
        // The remainder leads the last corner back to the first and closes the box.
        for (int i = 0; i < 4; ++i) lines.push_back({corners[i], corners[(i + 1) % 4], kBoxColor, 0.5f});
    }
    return *this;
}

void AnnotationDrawer::SetUp(const ImageSource& source, bool expectedToBeMirrored) {
    // Flips only when the graph's view and the camera's differ: mirrored results over a front
    // camera stay as they are, over a back camera they are flipped.
    flipped = expectedToBeMirrored != source.IsFrontFacing();
    // A copy of the inbox taken earlier keeps the old queue, so late sketches from a previous run
    // no longer reach this drawer.
    inbox.latest = std::make_shared<BoundedQueue<Sketch>>(1);
    shown = {};
}

void AnnotationDrawer::LateUpdate() {
    if (!inbox.latest) return;
    for (Sketch& sketch : inbox.latest->TakeAll()) DrawNow(std::move(sketch));
}

void AnnotationDrawer::Paint(const Painter& painter, const Rect& box) const {
    // Shares count down from the top while the box counts up from its lower edge, so a y of 0.25
    // lands three quarters of the way up.
    const auto place = [&](Vec2 at) { return box.Min() + Scale(box.Size(), {flipped ? 1 - at.x : at.x, 1 - at.y}); };
    for (const Sketch::Line& line : shown.lines) {
        const Vec2 from = place(line.from), to = place(line.to);
        const float heading = std::atan2(to.y - from.y, to.x - from.x), radius = lineWidth * line.weight / 2;
        // Half a circle around each end.
        std::array<PaintVertex, 10> outline;
        for (int i = 0; i < 10; ++i) {
            // Points 0 to 4 give -2 to 2, a half turn around the far end; points 5 to 9 give 2 to
            // 6, the other half around the near end. The repeated 2 makes one long side, and
            // closing the outline makes the other.
            const int eighths = i - 2 - i / 5;
            const float angle = heading + static_cast<float>(eighths) * kPi / 4;
            outline[i] = {(i < 5 ? to : from) + Vec2{std::cos(angle), std::sin(angle)} * radius, line.color * color};
        }
        painter.Polygon(outline);
    }
}

}  // namespace tk
