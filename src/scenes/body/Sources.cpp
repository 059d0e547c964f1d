/*
 * Creates what a scene tracks from and the cards that show it: the camera and its picture, graphs
 * that read that camera, a mask view, and status texts for camera and server. `AddCameraView`
 * comes first, because the other camera helpers attach to the camera and picture it returns.
 * Graphs get their drawers as boxes under the picture. The two status components rewrite their
 * labels on every update from the current state, so they keep no state of their own about what was
 * shown before.
 */
#include "scenes/body/Sources.h"

#include "bodytracking/outputs/visualizers/PictureVisualizers.h"
#include "bodytracking/outputs/visualizers/SceneHelpers.h"
#include "bodytracking/sources/GraphAdapters.h"
#include "platform/ar/PictureTracker.h"
#include "platform/camera/DemoTake.h"
#include "scenes/look/Flourishes.h"

namespace tk::scenes {

using namespace body;
using namespace palette;

namespace {

// The margin around the camera's picture. The mask view takes it off its card's height twice, for
// top and bottom.
constexpr float kRim = 14;

class CameraStatus : public Component {
public:
    Ref<EngineWebCamBackend> camera;
    Ref<Label> label;

private:
    void Update() override {
        // The frame is fetched again on every update, so a camera chosen in the menu changes the
        // text without any event. Whether it plays is tested first; the name matters just for a
        // running camera.
        const ImageFrame& frame = camera->Get(0, ImageFrameIndex::DEFAULT);
        if (!frame.IsPlaying()) {
            label->text = "Waiting for the camera. If none comes, choose another in Settings.";
        } else if (frame.Name() == demo_take::kCameraName) {
            label->text = "This is a recording. Copy the moves! Live tracking needs a landmark server.";
        } else {
            label->text = "Live tracking needs a landmark server. Choose the demo take in Settings.";
        }
    }
};

class ServerStatus : public Component, public ISettingsUser {
public:
    Ref<RemoteGraphServerSolution> client;
    Ref<Label> port, traffic;
    Ref<Image> icon;
    std::string kind;
    BoolSetting mirror{"Server Mirror", true};

    // The menu edits the setting, not the client, so a new value reaches the client when settings
    // are applied.
    void OnSettingsApplied() override { client->mirror = mirror.Value(); }

private:
    // Needs the `SettingsManager` of the menu to exist, so the scene's base must be added before
    // this card. The last call hands over the setting's value at once; otherwise the client would
    // keep its own mirror flag until the next time settings are applied. `client` must be filled
    // in by then.
    void OnEnable() override {
        mirror.Hook(*this);
        SettingsManager::Instance->AddSetting(mirror);
        OnSettingsApplied();
    }
    // Undoes the registration in `OnEnable`, so that switching the card off and on does not list
    // the setting twice.
    void OnDisable() override { SettingsManager::RemoveSetting(mirror); }
    void Update() override {
        const std::optional<int> listening = client->ListeningPort();
        // Without a port the rate counts as 0, so a leftover count cannot contradict the message
        // that the port is in use.
        const int rate = listening ? client->debugPacketsPerSecond : 0;
        icon->sprite = Emoji(!listening ? "🚧" : rate > 0 ? "🎉" : "📡");
        port->text = listening ? fmt::format("Listening on port {}", *listening)
                               : fmt::format("Port {} is in use", client->port);
        if (!listening) {
            traffic->text = "Close the other program that uses it, then come back here.";
        } else if (rate > 0) {
            traffic->text = fmt::format("Data arrives: {} messages a second", rate);
        } else {
            traffic->text = "No data yet. Start a landmark server, or try\ntools/send-demo-take " + kind;
        }
    }
};

// Every drawer has a box of its own, which lets one graph give its annotations different colours,
// as `AddHandsGraph` does.
AnnotationDrawer& AddDrawer(const CameraView& view, std::string name) {
    return AddBox(view.picture.object(), std::move(name)).Add<AnnotationDrawer>();
}

// Does the wiring that all three graphs share: frames come from the camera's object, and results
// are laid over its picture. Drawers and special options are left to the callers.
template <class Solution>
Solution& AddGraph(const CameraView& view, std::string name) {
    auto& solution = view.camera.scene().Create(std::move(name)).Add<Solution>();
    solution.imageFrameProvider.Set(view.camera.object());
    solution.screen = view.picture;
    solution.modelSettings.mirror.Set(true);
    return solution;
}

}  // namespace

CameraView AddCameraView(SceneObject& canvas, const Place& place) {
    auto& camera = canvas.scene().Create("WebCam").Add<EngineWebCamBackend>();
    const bool cameraWasChosen = Device::Current().Find<ArCameraSettings>() != nullptr;
    // Without a chosen camera the last device is taken, index 2 of three. This relies on the demo
    // take being listed last, and on the list not being empty.
    camera.cameraSettings.cameraIndex.Set(cameraWasChosen ? 0 : static_cast<int>(CameraDevices().size()) - 1);
    camera.cameraSettings.width.Set(480);
    camera.cameraSettings.height.Set(360);

    Image& card = AddTile(canvas, "CameraCard", place, kOcean);
    card.plate.cornerRadius = 20;
    SceneObject& frame = AddBox(card.object(), "Frame", Stretched(kRim));
    // The size is read from the frame, which already has the rim taken off, and is handed over as
    // a fixed size around the middle.
    RawImage& picture = AddRawImage(frame, "CameraPicture", {kMiddle, {}, RectTransform::Of(frame).Size()});
    auto& display = picture.object().Add<ImageFrameVisualizer2D>();
    display.imageProvider.Set(camera.object());
    display.image = picture;
    // A single pale pixel, stretched over the picture, stands in while there is no frame.
    display.noDataTexture = std::make_shared<Texture>(1, 1, ToColor32(Lighter(kSky)));
    return {camera, picture};
}

void AddCameraStatus(SceneObject& canvas, const CameraView& view, const Place& place) {
    Label& label = AddMessage(canvas, "CameraStatus", "🎬", "", place);
    label.style.size = 24;
    auto& status = label.object().Add<CameraStatus>();
    status.camera = view.camera;
    status.label = label;
}

LocalGraphPoseTrackingSolution& AddPoseGraph(const CameraView& view) {
    auto& graph = AddGraph<LocalGraphPoseTrackingSolution>(view, "PoseGraph");
    // The mask view reads its masks from a graph like this one, so segmentation has to be on here.
    // The hands graph leaves it alone.
    graph.modelSettings.enableSegmentation.Set(true);
    graph._poseDetectionAnnotationController = AddDrawer(view, "Detection");
    graph._poseLandmarksAnnotationController = AddDrawer(view, "Landmarks");
    return graph;
}

LocalGraphHandsTrackingSolution& AddHandsGraph(const CameraView& view) {
    auto& graph = AddGraph<LocalGraphHandsTrackingSolution>(view, "HandsGraph");
    graph.runningMode = RunningMode::Sync;
    graph._palmDetectionsAnnotationController = AddDrawer(view, "Palms");
    graph._handRectsFromPalmDetectionsAnnotationController = AddDrawer(view, "AroundPalms");
    graph._handRectsFromLandmarksAnnotationController = AddDrawer(view, "AroundLandmarks");
    graph._handLandmarksAnnotationController = AddDrawer(view, "Landmarks");
    // The colours are reached through the references set above, so these lines must follow them.
    // Lower opacity keeps the boxes around palms from covering the landmarks.
    graph._palmDetectionsAnnotationController->color.a = 0.5f;
    graph._handRectsFromPalmDetectionsAnnotationController->color.a = 0.3f;
    return graph;
}

LocalGraphHolisticPHTrackingSolution& AddPoseAndHandsGraph(const CameraView& view) {
    auto& graph = AddGraph<LocalGraphHolisticPHTrackingSolution>(view, "PoseAndHandsGraph");
    graph.modelSettings.enableSegmentation.Set(true);
    graph._poseDetectionAnnotationController = AddDrawer(view, "Detection");
    graph._poseRoiAnnotationController = AddDrawer(view, "Region");
    graph._holisticAnnotationController = AddDrawer(view, "Landmarks");
    return graph;
}

// The masks pass through a chain of objects: the adapter reads the source, the uploader reads the
// adapter, and the visualizer on the card reads the uploader. `source` must therefore give both
// settings and segmentation, as the pose graphs do.
RawImage& AddMaskView(SceneObject& canvas, const CameraView& view, SceneObject& source, const Place& place) {
    auto& masks = canvas.scene().Create("MaskData").Add<LivingPoseSegmentationDataAdapter>();
    masks.settingsProvider.Set(source);
    masks.segmentationDataProvider.Set(source);
    auto& buffers = canvas.scene().Create("MaskBuffer").Add<SegmentationUploader>();
    buffers.segmentationDataProvider.Set(masks.object());

    SceneObject& card = AddTile(canvas, "MaskCard", place, kGrape).object();
    // No size is given, because the `CopyScreenTransform` below takes the rect over from the
    // camera's picture.
    RawImage& mask = AddRawImage(card, "Mask", {kMiddle, {0, 3}, {}});
    // Shrinks the full-size copy to the card's height: a card 172 high leaves 172 - 28 = 144, and
    // with a picture 360 high the scale is 0.4. The picture must already have its size, as its
    // height is the divisor.
    mask.transform().SetLocalScale(kOne * ((place.size.y - 2 * kRim) / view.picture.rect().Size().y));
    auto& display = card.Add<SegmentationVisualizer2D>();
    display.segmentationProvider.Set(buffers.object());
    display.image = mask;
    display.humanColor = kSun;
    auto& copy = card.Add<CopyScreenTransform>();
    copy.source = view.picture.rect();
    copy.sourceImage = view.picture;
    copy.destination = mask.rect();
    copy.destinationImage = mask;
    return mask;
}

void AddServerStatus(SceneObject& canvas, RemoteGraphServerSolution& client, std::string kind, const Place& place) {
    SceneObject& card = AddPanel(canvas, "ServerCard", place, "Server");
    auto& status = card.Add<ServerStatus>();
    status.client = client;
    status.kind = std::move(kind);
    status.icon = AddIcon(card, "📡", {kTop, {0, -100}, {96, 96}});
    status.icon->object().Add<Pulse>();
    // Both labels start empty and are filled by the first update. They are 40 narrower than the
    // card, which leaves 20 at each side.
    status.port = AddLabel(card, "", {kTop, {0, -182}, {place.size.x - 40, 44}}, 28);
    status.traffic = AddLabel(card, "", {kBottom, {0, 70}, {place.size.x - 40, 104}}, 23);
}

}  // namespace tk::scenes
