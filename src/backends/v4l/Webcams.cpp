/*
 * Lists the machine's cameras and reads RGB pictures from one of them through libv4l2. Unless it
 * was given a path, the list probes the device nodes anew whenever it is asked, and it opens a
 * Webcam by its position. Webcam settles the format in its constructor, which fixes the size of
 * its buffer; NextFrame then reads without waiting and builds a texture from the newest picture,
 * bottom row first. A camera that cannot be opened or read ends in an exception.
 */
#include "backends/v4l/Webcams.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace tk::backends {
namespace {

constexpr int kMostDevices = 16;

/// Nothing for a device that gives no pictures: most webcams have a second one for their metadata.
std::optional<std::string> CameraName(const std::string& path) {
    const int file = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    v4l2_capability abilities{};
    const bool captures =
        ioctl(file, VIDIOC_QUERYCAP, &abilities) == 0 && abilities.device_caps & V4L2_CAP_VIDEO_CAPTURE;
    close(file);
    if (!captures) return std::nullopt;
    return reinterpret_cast<const char*>(abilities.card);
}

/// libv4l2 converts whatever the camera speaks to RGB.
class Webcam : public VideoCapture {
public:
    Webcam(std::string devicePath, const VideoCameras::Request& request) : path(std::move(devicePath)) {
        // Held by a member with its own destructor, so the file is closed even when a later line
        // throws.
        device.file = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (device.file < 0) Fail("open");

        v4l2_format format{.type = V4L2_BUF_TYPE_VIDEO_CAPTURE};
        format.fmt.pix.width = request.width;
        format.fmt.pix.height = request.height;
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
        if (v4l2_ioctl(device.file, VIDIOC_S_FMT, &format) != 0) Fail("open");
        // The driver may have settled on another size than the one requested; from here on its
        // answer counts.
        layout = format.fmt.pix;
        if (layout.pixelformat != V4L2_PIX_FMT_RGB24) throw std::runtime_error(path + " gives no colour pictures");
        // A row may be padded but not shorter than its pixels: 640 of them need 1920 bytes.
        layout.bytesperline = std::max(layout.bytesperline, layout.width * 3);
        bytes.resize(std::size_t{layout.bytesperline} * layout.height);

        v4l2_streamparm rate{.type = V4L2_BUF_TYPE_VIDEO_CAPTURE};
        // A time per frame, so 30 pictures a second become 1/30; the lower limit avoids a zero
        // denominator.
        rate.parm.capture.timeperframe = {1, static_cast<std::uint32_t>(std::max(request.framesPerSecond, 1))};
        v4l2_ioctl(device.file, VIDIOC_S_PARM, &rate);  // a camera with one fixed rate refuses, and works all the same
    }

    TexturePtr NextFrame() override {
        // Frames queue up in the driver; only the newest is wanted.
        bool fresh = false;
        // Four reads at most, so a fast camera cannot hold up the caller.
        for (int queued = 0; queued < 4; ++queued) {
            const ssize_t count = v4l2_read(device.file, bytes.data(), bytes.size());
            if (count < 0 && errno != EAGAIN && errno != EINTR) Fail("read");
            if (count < 0) break;
            // An incomplete picture has overwritten the buffer, so it also cancels a good one read
            // before it.
            fresh = count == std::ssize(bytes);
        }
        if (!fresh) return nullptr;

        auto frame = std::make_shared<Texture>(layout.width, layout.height);
        Color32* pixel = frame->Pixels().data();
        // Tests before it decrements, so the unsigned row runs from height - 1 to 0 and stops.
        for (std::size_t row = layout.height; row-- > 0;) {
            const std::uint8_t* rgb = &bytes[row * layout.bytesperline];
            for (std::size_t x = 0; x < layout.width; ++x, rgb += 3) *pixel++ = {rgb[0], rgb[1], rgb[2]};
        }
        return frame;
    }
    bool IsLive() const override { return true; }

private:
    struct Handle {
        int file = -1;
        ~Handle() {
            if (file >= 0) v4l2_close(file);
        }
    };

    [[noreturn]] void Fail(const std::string& verb) const {
        // Comes first, before building the message can change errno.
        const std::string reason = std::strerror(errno);
        throw std::runtime_error("cannot " + verb + " " + path + ": " + reason);
    }

    std::string path;
    Handle device;
    v4l2_pix_format layout{};
    std::vector<std::uint8_t> bytes;
};

class WebcamList : public VideoCameras {
public:
    explicit WebcamList(std::string devicePath) : only(std::move(devicePath)) {}

    std::vector<Info> List() override {
        std::vector<Info> cameras;
        // A path given by hand may have no name to show and then stands for itself.
        for (const std::string& path : Paths()) cameras.push_back({CameraName(path).value_or(path), true});
        return cameras;
    }

    std::unique_ptr<VideoCapture> Open(std::size_t index, const Request& request) override {
        const std::vector<std::string> paths = Paths();
        // Counts in the same order as List, so an index holds as long as no device comes or goes.
        if (index >= paths.size()) throw std::runtime_error("there is no such camera");
        return std::make_unique<Webcam>(paths[index], request);
    }

private:
    std::vector<std::string> Paths() const {
        if (!only.empty()) return {only};
        std::vector<std::string> paths;
        for (int i = 0; i < kMostDevices; ++i) {
            const std::string path = "/dev/video" + std::to_string(i);
            if (CameraName(path)) paths.push_back(path);
        }
        return paths;
    }

    std::string only;
};

}  // namespace

std::unique_ptr<VideoCameras> Webcams(std::string devicePath) {
    return std::make_unique<WebcamList>(std::move(devicePath));
}

}  // namespace tk::backends
