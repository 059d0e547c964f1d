/*
 * Turns the kart's distance to the followed obstacle into a countdown on screen. Update picks a
 * band each frame once a zone has set `currentObject`, and ShowBand refreshes the images and
 * number while giving the larger warning only when the band changes. Beyond the last band, or once
 * the obstacle is inactive, ShowAllClear puts everything back.
 */
#include "spectator/alerts/Obsticles.h"

#include "spectator/alerts/ObstacleZones.h"

namespace tk::spectator {
namespace {

constexpr float kBand3Within = 100, kBand2Below = 75, kBand1Below = 50;

SceneObject* PopUp() { return ObsticlesList::Instance ? ObsticlesList::Instance->ObsticlePopUpPlayer.Get() : nullptr; }

void ShowTinted(SceneObject* object, Color color) {
    if (!object) return;
    object->SetActive(true);
    if (auto* image = object->Get<Image>()) image->color = color;
}

}  // namespace

void Obsticles::InstanciateWarning(int level, Color color) {
    if (WarningOnScreenTemplate && WarningOnScreenSpawnPoint) {
        SceneObject& warning = scene().Instantiate(WarningOnScreenTemplate, Pose{WarningOnScreenSpawnPoint->Position()},
                                                   &WarningOnScreenSpawnPoint->object());
        SetText(warning.GetInChildren<Label>(), std::to_string(level));
        ShowTinted(&warning, color);
        // The spawned warning goes after 1.25 seconds, before the pop-up and flash, which TurnOff
        // hides after 2.
        DestroyAfterDelay(&warning, 1.25f);
    }
    ShowTinted(PopUp(), color);
    if (FlashWarningImages) ShowTinted(&FlashWarningImages->object(), color);
    CallAfter("TurnOff", 2, &Obsticles::TurnOff);
}

void Obsticles::TurnOff() {
    SetActive(PopUp(), false);
    if (FlashWarningImages) FlashWarningImages->object().SetActive(false);
}

void Obsticles::DestroyAfterDelay(SceneObject* object, float seconds) {
    if (object) object->Destroy(seconds);
}

Routine Obsticles::TurnOffWarningVideo(int seconds) {
    // Waits one second longer than asked, so 4 means 5.
    co_await Seconds(seconds + 1.0f);
    if (WarningVideoPlayer) SetActive(WarningVideoPlayer->object().Parent(), false);
}

void Obsticles::Update() {
    if (!ObsticlesList::Instance || ObsticlesList::Instance->PotentialObsticles.empty() || !currentObject) return;
    const float distance = Distance(transform().Position(), currentObject->transform.Position());
    // Tested before `Active`, so a cleared obstacle ends the alert even while the kart is still in
    // the zone.
    if (distance > kBand3Within || !currentObject->IsActiveSelf()) {
        ShowAllClear();
    } else if (Active) {
        // From 75 to 100 is band 3, from 50 to just under 75 is band 2, and anything nearer is
        // band 1.
        ShowBand(distance < kBand1Below ? 1 : distance < kBand2Below ? 2 : 3);
    }
}

void Obsticles::ShowBand(int band) {
    const Color color = band == 1 ? kNearWarning : band == 2 ? kMidWarning : kFarWarning;
    if (band == 3) {
        // The nearer bands leave the marker and preview as they are; ShowAllClear brings both
        // back.
        SetActive(currentObject->Child(0), false);
        if (CameraPreview) CameraPreview->SetEnabled(false);
    }
    ShowWarningImages(true, color);
    ShowDistancePanel(true, std::to_string(band));

    // Read before the flags are overwritten. As just the current band's flag stays set, going from
    // 2 to 1 and back to 2 warns again.
    const bool warned = band == 1 ? flag1 : band == 2 ? flag2 : flag3;
    flag1 = band == 1;
    flag2 = band == 2;
    flag3 = band == 3;
    if (warned) return;
    InstanciateWarning(band, color);
    if (band == 2) SetActive(RobertWarnig, true);
}

void Obsticles::ShowAllClear() {
    SetActive(currentObject->Child(0), true);
    if (CameraPreview) CameraPreview->SetEnabled(true);
    ShowWarningImages(false);
    ShowDistancePanel(false, "");
    // Hides the pop-up and flash at once, without waiting for the delayed call.
    TurnOff();
}

void Obsticles::ShowWarningImages(bool shown, Color color) {
    for (const int i : {0, 1}) {
        Image* image = EntryAt(WarningImages, i);
        if (!image) continue;
        image->object().SetActive(shown);
        if (shown) image->color = color;
    }
}

void Obsticles::ShowDistancePanel(bool shown, std::string text) {
    if (!DistanceText) return;
    DistanceText->text = std::move(text);
    SetActive(DistanceText->object().Parent(), shown);
}

void WarningOnScreen::OnFlatTriggerEnter(FlatTrigger& other) {
    // The tag test lets the warning pass other triggers on its way.
    if (other.object().tag == "onscreenwarning") object().SetActive(false);
}

}  // namespace tk::spectator
