/*
 * Puts a short-lived copy of an icon under its spot, and separately adds one to the HUD's crystal
 * count when a flat trigger tagged "onscreencoin" enters.
 */
#include "race/pickups/FlyingIcons.h"

#include "platform/animation/Tween.h"
#include "race/pickups/UIManagerGame.h"

namespace tk::race {

void LaunchIcon(const Template& icon, const Ref<SceneObject>& spot) {
    if (!icon || !spot) return;
    spot->scene().Instantiate(icon, {spot->transform.Position(), {}}, spot.Get()).Destroy(kIconFlightSeconds);
}

void OnScreenCoin::OnFlatTriggerEnter(FlatTrigger& other) {
    if (other.object().tag != "onscreencoin") return;
    if (const auto* tweens = other.object().Get<TweenPlayer>()) tweens->RestartAllById("coin");
    // CrystalCount rises inside the argument, so counting and showing are one step.
    if (UIManagerGame* hud = UIManagerGame::Instance.Get())
        SetText(hud->CrystalCountText, std::to_string(++hud->CrystalCount));
}

}  // namespace tk::race
