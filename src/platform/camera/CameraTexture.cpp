/*
 * Opens a camera or the demo take as a texture and refreshes it in the Receive phase of each
 * frame. There are two pictures: the one to show is a single lasting texture that is overwritten,
 * while the latest frame holds the capture's own picture, which is left untouched for other
 * threads.
 */
#include "platform/camera/CameraTexture.h"

#include "platform/camera/DemoTake.h"
#include "platform/device/Device.h"

namespace tk {

class CameraPolling : public System {
public:
    // Weak, so that letting go of a texture elsewhere also ends its capture.
    std::vector<std::weak_ptr<CameraTexture>> textures;

    void Run(Phase phase) override {
        if (phase != Phase::Receive) return;
        std::erase_if(textures, [](const auto& texture) { return texture.expired(); });
        for (const auto& texture : textures) texture.lock()->Poll();
    }
};

std::vector<VideoCameras::Info> CameraDevices() {
    auto* cameras = Device::Current().Find<VideoCameras>();
    auto devices = cameras ? cameras->List() : std::vector<VideoCameras::Info>{};
    // The demo take comes last, and `Play` relies on that: after two device cameras its index is
    // 2.
    devices.push_back({std::string(demo_take::kCameraName), true});
    return devices;
}

std::shared_ptr<CameraTexture> CameraTexture::Play(int deviceIndex, const VideoCameras::Request& request) {
    const auto devices = CameraDevices();
    auto texture = std::make_shared<CameraTexture>();
    // An index out of range throws from here to the caller; it is not logged like a camera that
    // fails to open.
    texture->frame.camera = devices.at(deviceIndex).name;
    texture->requestedFrameRate = request.framesPerSecond;
    try {
        const bool demo = deviceIndex + 1 == std::ssize(devices);
        texture->capture =
            demo ? demo_take::Open(request) : Device::Current().Find<VideoCameras>()->Open(deviceIndex, request);
    } catch (const std::runtime_error& failure) {
        LogError("The camera {} cannot be opened: {}", texture->DeviceName(), failure.what());
    }
    Device::Current().Get<CameraPolling>().textures.push_back(texture);
    return texture;
}

void CameraTexture::Release() {
    capture.reset();
    picture.reset();
    frame.picture.reset();
    updated = false;
}

void CameraTexture::Poll() {
    updated = false;
    TexturePtr next;
    try {
        if (capture) next = capture->NextFrame();
    } catch (const std::runtime_error& failure) {
        LogError("The camera {} has stopped: {}", DeviceName(), failure.what());
        capture.reset();
    }
    // `Release` drops the picture and the capture together, so from here on neither is null.
    if (!next) return;
    // Whoever shows the texture keeps its address, and the renderer goes by its version.
    const std::uint32_t version = picture->Version();
    if (picture->Size() != next->Size()) *picture = Texture(next->Width(), next->Height());
    std::ranges::copy(next->Pixels(), picture->Pixels().begin());
    while (picture->Version() <= version) picture->Apply();
    frame.picture = std::move(next);
    frame.number = capture->FrameNumber();
    updated = true;
    ++updateCount;
}

}  // namespace tk
