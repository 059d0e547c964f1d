#pragma once

#include "platform/physics/FlatTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/video/VideoPlayer.h"

namespace tk::spectator {

inline constexpr Color kFarWarning{0, 1, 0, 1}, kMidWarning{1, 0.92156863f, 0.015686275f, 1}, kNearWarning{1, 0, 0, 1};

/// The racer's alert: counts 3, 2, 1 in green, yellow and red as its object, which rides on the kart, closes in on
/// the obstacle whose zone the kart is in.
class Obsticles : public Component {
public:
    static inline Singleton<Obsticles> Instacne;

    Ref<RawImage> CameraPreview;            ///< shown while all is clear
    Ref<Label> DistanceText;                ///< its parent object is the distance panel
    std::vector<Ref<Image>> WarningImages;  ///< the first two are used
    Ref<Image> FlashWarningImages;
    /// Has an Image, and a Label somewhere below.
    Template WarningOnScreenTemplate;
    Ref<Transform> WarningOnScreenSpawnPoint;
    int index = 0;  ///< of the obstacle followed
    std::vector<VideoClip> WarningVideos;
    Ref<VideoPlayer> WarningVideoPlayer;
    Ref<SceneObject> currentObject;  ///< that obstacle; its first child is a marker for afar
    bool Active = false;             ///< the kart is in a zone
    Ref<SceneObject> RobertWarnig;
    int videoLength = 0;

    void InstanciateWarning(int level, Color color);
    void TurnOff();
    static void DestroyAfterDelay(SceneObject* object, float seconds);
    Routine TurnOffWarningVideo(int seconds);

private:
    void Awake() override { Instacne = this; }
    void Update() override;
    void ShowBand(int band);
    void ShowAllClear();
    void ShowWarningImages(bool shown, Color color = kWhite);
    void ShowDistancePanel(bool shown, std::string text);

    /// Each is set while its band's one-time warning has been given.
    bool flag1 = false, flag2 = false, flag3 = false;
};

/// Hides a warning that flies across the screen when it meets the marker at the end of its way.
class WarningOnScreen : public Component, public FlatTriggerHandler {
private:
    void OnFlatTriggerEnter(FlatTrigger& other) override;
};

}  // namespace tk::spectator
