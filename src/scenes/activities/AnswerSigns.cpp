/*
 * Builds the answers a kart can drive into: rows of three gates with boards overhead, and round
 * bubbles over the road. Both go through AddAnswer, which hangs a face with a label, a hidden
 * picture and a hidden twinkle on a trigger, and returns the race::Choice that holds the last two.
 * ApplePictures separately paints sprites of one to six apples, using Stamp to copy the emoji
 * pixel by pixel.
 */
#include "scenes/activities/AnswerSigns.h"

#include "platform/animation/Tween.h"
#include "platform/physics/Collider.h"
#include "scenes/activities/Course.h"
#include "scenes/look/Effects.h"
#include "scenes/race/KartModels.h"

namespace tk::scenes {
namespace {

using namespace palette;
using circuit::kLaneWidth;

/// Cheering takes an answer's own scale towards 5, so this is what makes the right one swell by a quarter.
constexpr float kAnswerScale = 4;
// A bubble's centre is 3 above the road and its radius 2.7, so its lower edge clears the surface
// by 0.3.
constexpr float kBoardHeight = 8.5f, kBubbleHeight = 3, kBubbleRadius = 2.7f;

// Only the face shrinks. The trigger sits on the parent and keeps its size while the face is away,
// so the answer can still be met. `face` must be set before the first kart arrives.
class PopsWhenMet : public Component {
public:
    Ref<Transform> face;

private:
    void OnTriggerEnter(Collider& other) override {
        if (!other.HasTag("kart")) return;
        // The face rests at a quarter, which cancels the parent's scale of 4; growing back to 1
        // would leave it four times too large.
        const Vec3 whole = kOne / kAnswerScale;
        PlayClip(Sound("pop"), 0.6f);
        TweenScale(*face, whole * 0.001f, 0.12f);
        CallAfter("Return", 3, [this, whole] { TweenScale(*face, whole, 0.3f); });
    }
};

/// `face` is drawn at its true size. The trigger is `width` wide and reaches down to the road.
race::Choice& AddAnswer(SceneObject& object, const std::string& tag, const Model& face, float size, float width) {
    object.tag = tag;
    object.transform.SetLocalScale(kOne * kAnswerScale);
    auto& trigger = object.Add<BoxCollider>();
    trigger.isTrigger = true;
    // The parent's scale multiplies this size, hence the division. A height of 24 reaches 12 below
    // the centre: a board at 8.5 has a trigger down to -3.5, well under the road.
    trigger.size = Vec3{width, 24, 0.2f} / kAnswerScale;

    SceneObject& front = AddModel(object, "Face", face);
    front.Get<MeshRenderer>()->material = UnlitMaterial();
    front.transform.SetLocalScale(kOne / kAnswerScale);
    AddWorldLabel(front, "1", {0, 0, -0.5f}, size * 0.72f, kInk).style.outline = 2;

    auto& choice = object.Add<race::Choice>();
    choice.img = front.CreateChild("Picture", {0, 0, -0.5f}).Add<SpriteRenderer>();
    choice.img->size = {size, size};
    choice.img->SetEnabled(false);
    choice.particles = AddTwinkle(front, kSun, {0, 0, -1}).object();
    choice.particles->transform.SetLocalScale(kOne * 6);
    choice.particles->SetActive(false);
    return choice;
}

// Copies `picture` as a square of `side` pixels around `centre`, sampling at pixel centres. Pixels
// with no alpha are skipped, so a stamp doesn't erase its neighbours; the others replace what was
// there without blending.
void Stamp(Texture& sheet, const Sprite& picture, Vec2 centre, int side) {
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Color ink = picture.texture->Sample(Vec2{x + 0.5f, y + 0.5f} / static_cast<float>(side));
            if (ink.a > 0)
                sheet.SetPixel(RoundToInt(centre.x) + x - side / 2, RoundToInt(centre.y) + y - side / 2,
                               ToColor32(ink));
        }
    }
}

}  // namespace

std::vector<Sprite> ApplePictures(int most) {
    constexpr int kSide = 192;
    const std::vector<Vec2> pips[] = {{{0, 0}},
                                      {{-1, 0}, {1, 0}},
                                      {{-1, -1}, {1, -1}, {0, 1}},
                                      {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                      {{-1.3f, -1.3f}, {1.3f, -1.3f}, {0, 0}, {-1.3f, 1.3f}, {1.3f, 1.3f}},
                                      {{-1.4f, -1}, {0, -1}, {1.4f, -1}, {-1.4f, 1}, {0, 1}, {1.4f, 1}}};
    std::vector<Sprite> pictures;
    for (const auto& places : std::span(pips).first(most)) {
        const auto sheet = std::make_shared<Texture>(kSide, kSide, ToColor32(kSnow.WithAlpha(0)));
        // One pip step is 48 pixels. Two apples have their centres at 48 and 144 and, at 88 wide,
        // cover 4 to 91 and 100 to 187, so they don't touch. Three across would overlap at that
        // size, so layouts of five and six use 64.
        for (const Vec2 place : places)
            Stamp(*sheet, Emoji("🍎"), Vec2{kSide, kSide} / 2 + place * 48, places.size() > 4 ? 64 : 88);
        pictures.push_back({sheet});
    }
    return pictures;
}

race::Choices AddGateRow(SceneObject& parent, const std::string& tag, float distance, Color color) {
    Model frame, board;
    for (const float post : {kLaneWidth / 2, circuit::kHalfWidth}) {
        frame.Cylinder(0.28f, kBoardHeight, color, 6).At({post, kBoardHeight / 2, 0.5f}).Mirrored();
    }
    frame.Box({2 * circuit::kHalfWidth, 0.5f, 0.5f}, color).At({0, kBoardHeight, 0.6f});
    frame.Box({2 * circuit::kHalfWidth, 0.05f, 2}, color).At({0, 0.1f, 0});
    Show(AddOnTrack(parent, "Gates", distance, 0, 0), frame);
    board.Box({6.8f, 6.2f, 0.4f}, color, 0.2f);
    board.Box({5.9f, 5.3f, 0.1f}, kSnow).At({0, 0, -0.3f});

    race::Choices row;
    for (const float lane : {-kLaneWidth, 0.0f, kLaneWidth}) {
        // Between two triggers there is just too little room for the kart's sphere: it meets one, and hardly ever both.
        const float width = kLaneWidth - 2 * kKartRadius + 0.02f;
        // Neighbouring triggers are a lane apart, which leaves a gap of 2 * kKartRadius - 0.02, a
        // hair less than the sphere's diameter. The row runs from left to right.
        row.emplace_back(AddAnswer(AddOnTrack(parent, "Gate", distance, lane, kBoardHeight), tag, board, 5.2f, width));
    }
    return row;
}

race::Choice& AddAnswerBubble(SceneObject& parent, const std::string& tag, float distance, float lateral, Color color) {
    Model disc;
    disc.Cylinder(kBubbleRadius, 0.4f, color, 20).Turned({90, 0, 0});
    disc.Disc(kBubbleRadius - 0.35f, kSnow, 20).Turned({-90, 0, 0}).At({0, 0, -0.3f});
    SceneObject& bubble = AddOnTrack(parent, "Bubble", distance, lateral, kBubbleHeight);
    race::Choice& choice = AddAnswer(bubble, tag, disc, 3.6f, 2 * kBubbleRadius);
    // The face is child 0 because AddAnswer creates it first. A child added to the bubble before
    // that would pop in its place.
    bubble.Add<PopsWhenMet>().face = bubble.Child(0)->transform;
    return choice;
}

}  // namespace tk::scenes
