#pragma once

#include "bodytracking/sources/camera/EngineWebCamBackend.h"
#include "bodytracking/sources/local/LocalGraphSolutions.h"
#include "bodytracking/sources/server/RemoteGraphSolutions.h"
#include "scenes/look/Ui.h"

/// Where a scene's landmarks come from, with the cards that show it.
namespace tk::scenes {

struct CameraView {
    body::EngineWebCamBackend& camera;
    RawImage& picture;
};

/// The camera, and a card with its picture. It starts on the demo take, unless the game was told which camera to use.
CameraView AddCameraView(SceneObject& canvas, const Place& place);
/// Says what the camera is doing, and that following a real person needs a landmark server.
void AddCameraStatus(SceneObject& canvas, const CameraView& view, const Place& place);

// Each runs on the camera, mirrored like its picture, and draws over that picture.
body::LocalGraphPoseTrackingSolution& AddPoseGraph(const CameraView& view);
body::LocalGraphHandsTrackingSolution& AddHandsGraph(const CameraView& view);
body::LocalGraphHolisticPHTrackingSolution& AddPoseAndHandsGraph(const CameraView& view);

/// A small card with the source's mask, the same way round as the camera's picture.
RawImage& AddMaskView(SceneObject& canvas, const CameraView& view, SceneObject& source, const Place& place);

/// A card that says on which port the client listens and whether data arrives, and a mirror setting in the menu.
/// `kind` is what tools/send-demo-take calls the stream.
void AddServerStatus(SceneObject& canvas, body::RemoteGraphServerSolution& client, std::string kind,
                     const Place& place);

}  // namespace tk::scenes
