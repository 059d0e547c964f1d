/*
 * Presents a folder of PNG files as one camera. Opening it gathers and sorts the paths once; the
 * recording then reads one file whenever the device's clock says a frame is due, and starts over
 * after the last.
 */
#include <stdexcept>

#include "platform/camera/VideoCameras.h"
#include "platform/device/Device.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

class Recording : public VideoCapture {
public:
    Recording(std::vector<fs::path> frames, int framesPerSecond)
        : files(std::move(frames)), interval(1.0 / std::max(framesPerSecond, 1)) {}

    TexturePtr NextFrame() override {
        const double now = Device::Current().clock.time;
        if (now + 1e-6 < due) return nullptr;
        // Counted from now and not from the previous due time, so a late reader slows the
        // recording down but skips no file.
        due = now + interval;
        // A single still is read from disk once and handed out again.
        if (last && files.size() == 1) return last;
        const fs::path& file = files[played++ % files.size()];
        last = ReadPng(file);
        if (!last) throw std::runtime_error("cannot read the frame " + file.string());
        return last;
    }
    bool IsLive() const override { return false; }

private:
    std::vector<fs::path> files;
    double interval, due = 0;
    std::size_t played = 0;
    TexturePtr last;
};

class Folder : public VideoCameras {
public:
    explicit Folder(fs::path where) : folder(std::move(where)) {}

    std::vector<Info> List() override { return {{folder.string()}}; }

    std::unique_ptr<VideoCapture> Open(std::size_t, const Request& request) override {
        std::vector<fs::path> files;
        // With the error code, a folder that cannot be opened yields no entries and ends in the
        // error below.
        std::error_code unreadable;
        for (const auto& entry : fs::directory_iterator(folder, unreadable)) {
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        }
        if (files.empty()) throw std::runtime_error("there are no PNG frames in " + folder.string());
        // The order is that of text: "10.png" comes before "2.png" unless the numbers are padded.
        std::ranges::sort(files);
        return std::make_unique<Recording>(std::move(files), request.framesPerSecond);
    }

private:
    fs::path folder;
};

}  // namespace

std::unique_ptr<VideoCameras> FolderCamera(fs::path folder) { return std::make_unique<Folder>(std::move(folder)); }

}  // namespace tk
