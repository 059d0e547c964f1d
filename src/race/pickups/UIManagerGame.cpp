/*
 * Keeps the pizza counts and mirrors them in labels, slices and video. KindOf maps a pizza type to
 * the members that belong to it, so one path serves all three collected kinds. UpdatePizzaUI fills
 * a pizza up to ten; ResetPizzaCount empties a full one and sets off the delivery effects.
 */
#include "race/pickups/UIManagerGame.h"

#include "race/pickups/PlayFX.h"

namespace tk::race {

// Kind holds references, so writing kind->count changes the member itself, even through a const
// optional.
std::optional<UIManagerGame::Kind> UIManagerGame::KindOf(PizzaTypes type) {
    switch (type) {
        case PizzaTypes::ChickenPizza:
            return Kind{ChickenPizzaCount,  ChickenCountText,
                        ChickenHighlighter, ChickenPizzaSclice,
                        ChickenVideoClip,   OnPickUpChickenTenPizza_Evnet,
                        "chicken",          "Picked up 10 chicken pizza"};
        case PizzaTypes::PepporoniPizza:
            return Kind{PepperoniPizzaCount,
                        PepperoniCountText,
                        PepperoniHighlighter,
                        PepperoniPizzaSclice,
                        PepperoniVideoClip,
                        OnPickUpPepperoniTenPizza_Evnet,
                        "pepp",
                        "Picked up 10 pepp pizza"};
        case PizzaTypes::VeggiPizza:
            return Kind{VegiPizzaCount,  VegiCountText,
                        VegiHighlighter, VegiPizzaSclice,
                        VegiVideoClip,   OnPickUpVegiTenPizza_Evnet,
                        "Vegi",          "Picked up 10 Vegi pizza"};
        default: return std::nullopt;
    }
}

void UIManagerGame::UpdatePizzaUI(PizzaTypes type) {
    const auto kind = KindOf(type);
    if (!kind) return;
    // The tenth slice only brings the count to 10; onTen fires at the next update, and at each
    // further one until the pizza is reset.
    if (kind->count >= kFullPizza) {
        kind->onTen.Fire();
        return Log("{}", kind->tenPizzaLog);
    }
    // The count before the increment is the slice's index: a count of 3 shows slices[3], then the
    // label reads 4.
    if (kind->count >= 0 && kind->count < std::ssize(kind->slices)) SetActive(kind->slices[kind->count], true);
    SetText(kind->countText, std::to_string(++kind->count));
    PlayVideo(kind->clip, false);
    CallAfter("PlayIdelVideo", kind->clip.Length(), &UIManagerGame::PlayIdelVideo);
}

void UIManagerGame::ResetPizzaCount(PizzaTypes type) {
    const auto kind = KindOf(type);
    if (!kind || kind->count < kFullPizza) return;
    Log("Delivered 10 {} pizza", kind->logName);
    kind->count = 0;
    SetText(kind->countText, "0");
    SetAllActive(kind->slices, false);
    if (PlayFX::Instance) PlayFX::Instance->PickUpHeroFX();
    SetActive(kind->highlighter, false);
}

void UIManagerGame::PlayVideo(const VideoClip& clip, bool loop) {
    if (!videoPlayer) return;
    videoPlayer->loop = loop;
    videoPlayer->Play(clip);
}

}  // namespace tk::race
