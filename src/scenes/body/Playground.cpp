/*
 * Sets up what the body scenes share: a camera that keeps its width in view, a meadow, round
 * stages and a canvas with its buttons.
 */
#include "scenes/body/Playground.h"

#include "platform/render/Stage.h"
#include "scenes/look/Controls.h"
#include "scenes/look/Outdoors.h"

namespace tk::scenes {

using namespace palette;

namespace {

constexpr float kFieldOfView = 34, kStageHeight = 0.1f;

/// Widens the view on a screen narrower than 16:9, as the canvas does.
class KeepWidth : public Component {
    void Update() override {
        const Vec2 screen = Device::Current().screen.Size();
        // At 4:3 this is 16/9 * 3/4 = 1.33, and the angle grows from 34 to about 44 degrees. Wider
        // screens keep 34, and the inner max avoids dividing by zero.
        const float taller = std::max(1.0f, 16 / 9.0f * screen.y / std::max(screen.x, 1.0f));
        object().Get<Camera>()->fieldOfView =
            2 * std::atan(std::tan(kFieldOfView / 2 * kDegToRad) * taller) * kRadToDeg;
    }
};

}  // namespace

Camera& AddPlayground(Scene& scene, float eyeHeight, float halfWidth) {
    // halfWidth * 9 / 16 is half the visible height at 16:9; 2.75 gives 1.55, and dividing by tan
    // 17° puts the camera about 5.06 units away.
    const float distance = halfWidth * 9 / 16 / std::tan(kFieldOfView / 2 * kDegToRad);
    Camera& camera = AddMainCamera(scene, {0, eyeHeight + distance * 0.1f, distance}, {0, eyeHeight, 0}, kFieldOfView);
    camera.object().Add<KeepWidth>();
    SceneObject& meadow = AddMeadow(scene, 9);
    meadow.transform.SetPose({-kUp * kStageHeight, Quat::Euler(0, 180, 0)});
    SceneEnvironment().toSun = Normalized(Vec3{0.35f, 0.6f, 0.75f});
    return camera;
}

SceneObject& AddStage(Scene& scene, Vec3 position, float radius, Color color) {
    Model stage;
    // The cylinder's top ends at -0.004, with the discs at -0.002 and 0, so no two surfaces share
    // a height and flicker.
    stage.Cylinder(radius, kStageHeight, color, 32, 0.03f).At(-kUp * (kStageHeight / 2 + 0.004f));
    stage.Disc(radius * 0.84f, Lighter(color, 0.55f), 32).At(-kUp * 0.002f);
    stage.Disc(radius * 0.45f, Lighter(color, 0.3f), 24);
    return AddModel(scene, "Stage", stage, position);
}

SceneObject& AddBodyHud(Scene& scene, std::string title) {
    SceneObject& canvas = AddCanvas(scene, "Hud");
    AddHomeButton(canvas);
    AddButton(canvas, "Back", "⬅", "Back", {kTopLeft, {178, -66}, {100, 100}}, kTeal).onClick.Add([] {
        Device::Current().LoadScene("Body");
    });
    AddHeadline(canvas, std::move(title), {kTop, {40, -58}, {700, 84}}, 54);
    return canvas;
}

}  // namespace tk::scenes
