#pragma once

#include <optional>
#include <span>
#include <vector>

#include "bodytracking/core/InterfaceProvider.h"
#include "platform/render/Material.h"

namespace tk::body {

TK_NAMED_ENUM(SegmentationType, DEFAULT)

/// For each pixel of a camera picture, how likely it is to be the person: in a buffer that materials can draw from.
class Segmentation {
public:
    Segmentation() = default;
    Segmentation(const Segmentation&) = delete;
    Segmentation& operator=(const Segmentation&) = delete;
    ~Segmentation() { Dispose(); }

    bool Initialized() const { return segmentationBuffer != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }

    /// Keeps the buffer and its contents when the size is the same.
    void Reinitialize(int newWidth, int newHeight);
    void Dispose();

    // Misuse is logged and changes nothing.
    void Write(const Segmentation& copyFrom);
    void Write(const std::optional<std::vector<float>>& data);
    void SetComputeBuffer(ComputeProgram& shader, int kernalIndex, const std::string& nameId) const;
    void SetMaterialBuffer(Material& material, const std::string& nameId) const;

private:
    bool CheckInitialized(std::string_view complaint) const;

    std::shared_ptr<FloatBuffer> segmentationBuffer;
    int width = 0, height = 0;
};

/// The same mask as a source fills it.
class SegmentationData {
public:
    std::optional<std::vector<float>> maskDataReference;

    int Width() const { return width; }
    int Height() const { return height; }

    void Create(int newWidth, int newHeight);
    void Dispose() { maskDataReference.reset(); }
    void UpdateFrame(Segmentation& frame) const { frame.Write(maskDataReference); }

private:
    int width = 0, height = 0;
};

template <class Mask>
class IMaskProvider : public IProvider<SegmentationType, Mask> {
public:
    GroupEvent& OnSegmentationUpdated() { return this->Events().OnUpdated(); }
    ReadyEvent& OnSegmentationReady() { return this->Events().OnReady(); }
    GroupEvent& OnSegmentationDisposed() { return this->Events().OnDisposed(); }
    GroupEvent& OnSegmentationResumed() { return this->Events().OnResumed(); }
    GroupEvent& OnSegmentationTimedOut() { return this->Events().OnTimedOut(); }
};

class ISegmentationProvider : public IMaskProvider<Segmentation> {};
class ISegmentationDataProvider : public IMaskProvider<SegmentationData> {};

using SegmentationProvider = ProviderReference<ISegmentationProvider>;
using SegmentationDataProvider = ProviderReference<ISegmentationDataProvider>;

}  // namespace tk::body
