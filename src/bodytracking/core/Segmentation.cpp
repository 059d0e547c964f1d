#include "bodytracking/core/Segmentation.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {
namespace {

constexpr std::string_view kContext = "Segmentation";
constexpr std::string_view kNotInitialized = "The segmentation frame is not initialized.";

std::size_t Area(int width, int height) {
    if (width < 0 || height < 0) throw std::out_of_range("A mask cannot have a negative size.");
    return static_cast<std::size_t>(width) * height;
}

}  // namespace

void Segmentation::Reinitialize(int newWidth, int newHeight) {
    if (Initialized() && width == newWidth && height == newHeight) return;
    auto buffer = std::make_shared<FloatBuffer>(Area(newWidth, newHeight));
    width = newWidth;
    height = newHeight;
    Logger::LogInfo(fmt::format("Create segmentation buffer: {}x{}", width, height), kContext);
    Dispose();
    segmentationBuffer = std::move(buffer);
}

void Segmentation::Dispose() {
    if (std::exchange(segmentationBuffer, nullptr)) Logger::LogInfo("Disposed segmentation");
}

void Segmentation::Write(const Segmentation& copyFrom) {
    if (!CheckInitialized(kNotInitialized)) return;
    if (!copyFrom.Initialized()) return Logger::LogError("Cannot copy from a disposed segementation frame.", kContext);
    segmentationBuffer->Write(copyFrom.segmentationBuffer->Values());
}

void Segmentation::Write(const std::optional<std::vector<float>>& data) {
    if (!CheckInitialized(kNotInitialized) || !data) return;
    if (data->size() == Area(width, height)) return segmentationBuffer->Write(*data);
    Logger::LogError(fmt::format("Buffer size mismatch locally:{}x{}={} vs input:{}", width, height,
                                 Area(width, height), data->size()),
                     kContext);
}

void Segmentation::SetComputeBuffer(ComputeProgram& shader, int kernalIndex, const std::string& nameId) const {
    if (CheckInitialized("The segmentation frame is not initialized. The buffer was probably accessed to early.")) {
        shader.kernels.at(kernalIndex).buffers[nameId] = segmentationBuffer;
    }
}

void Segmentation::SetMaterialBuffer(Material& material, const std::string& nameId) const {
    if (CheckInitialized("The segmentation is not initialized. The buffer was probably accessed to early. ")) {
        material.buffers[nameId] = segmentationBuffer;
    }
}

bool Segmentation::CheckInitialized(std::string_view complaint) const {
    if (!Initialized()) Logger::LogError(complaint, kContext);
    return Initialized();
}

void SegmentationData::Create(int newWidth, int newHeight) {
    maskDataReference.emplace(Area(newWidth, newHeight));
    width = newWidth;
    height = newHeight;
}

}  // namespace tk::body
