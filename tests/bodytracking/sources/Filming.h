/*
 * Supplies the camera tests with a phone that has one blank camera, the demo take and a working
 * settings menu. Filming registers both as its members are initialised, and AddCamera then adds
 * the camera source that opens one of the two devices by index.
 */
#pragma once

#include "bodytracking/Feed.h"
#include "bodytracking/core/settings/SettingsManager.h"
#include "bodytracking/sources/camera/EngineWebCamBackend.h"
#include "platform/ui/Label.h"

namespace tk::body {

/// One camera before the demo take, whose pictures are blank.
struct BlankCamera : VideoCameras {
    struct Capture : VideoCapture {
        // The constructor and destructor keep camera.open equal to the number of captures alive,
        // so a test sees a release at once. The reference means the BlankCamera must outlive its
        // captures.
        explicit Capture(BlankCamera& opened) : camera(opened) { ++camera.open; }
        ~Capture() override { --camera.open; }
        // The size is read for each frame, so a test can change it while a capture is open.
        TexturePtr NextFrame() override { return std::make_shared<Texture>(camera.size, camera.size); }
        bool IsLive() const override { return true; }
        BlankCamera& camera;
    };

    int size = 32, open = 0;

    std::vector<Info> List() override { return {{"Blank", false}}; }
    std::unique_ptr<VideoCapture> Open(std::size_t, const Request&) override {
        return std::make_unique<Capture>(*this);
    }
};

/// A phone with that camera and a settings menu without any look.
struct Filming : BodyTest {
    static constexpr int kBlank = 0, kDemo = 1;

    template <class Row, auto Control>
    static SceneObject& BareRow(Scene& scene) {
        auto& row = scene.Create("Row").Add<Row>();
        row.nameText = row.object().template Add<Label>();
        // The control's type is deduced from the member pointer, so one helper can build dropdown,
        // text and toggle rows.
        row.*Control = row.object().template Add<std::remove_reference_t<decltype(*(row.*Control))>>();
        // Only a row type with an inputField compiles this branch; its name label then doubles as
        // the field's text.
        if constexpr (requires { row.inputField; }) row.inputField->label = row.nameText;
        return row.object();
    }

    BlankCamera& blank = static_cast<BlankCamera&>(phone.Provide<VideoCameras>(std::make_shared<BlankCamera>()));
    SettingsManager& menu = phone.Add<SettingsManager>([](SettingsManager& m) {
        m.dropdownRowTemplate = BareRow<DropdownSettingsUI, &DropdownSettingsUI::dropdown>;
        m.floatRowTemplate = m.intRowTemplate = BareRow<TextInputSettingsUI, &TextInputSettingsUI::inputField>;
        m.boolRowTemplate = BareRow<ToggleSettingsUI, &ToggleSettingsUI::toggle>;
    });

    EngineWebCamBackend& AddCamera(int index) {
        return phone.Add<EngineWebCamBackend>([&](EngineWebCamBackend& camera) {
            camera.cameraSettings.cameraIndex.Set(index);
            camera.cameraSettings.width.Set(80);
            camera.cameraSettings.height.Set(60);
        });
    }
};

}  // namespace tk::body
