#include "bodytracking/sources/local/LocalGraphAdapters.h"

namespace tk::body {

void LocalGraphSegementationDataAdapter::SelfReady(int group) {
    const CameraTexture* texture = solutionSettings.CurrentTexture();
    if (texture) Element(group, 0).Create(texture->Width(), texture->Height());
}

void LocalGraphSegementationDataAdapter::SelfUpdate(int group, const MaskImage& image) {
    SegmentationData& data = Element(group, 0);
    if (!data.maskDataReference)
        return Logger::LogError("Segmentation Data Adapter not correctly readied.", Describe());
    std::vector<float>& mask = *data.maskDataReference;
    if (image.width != data.Width() || image.height != data.Height() || image.values.size() != mask.size()) {
        return Logger::LogError(fmt::format("Dropped a mask of {}x{}: its buffer is {}x{}.", image.width, image.height,
                                            data.Width(), data.Height()),
                                Describe());
    }
    std::ranges::transform(image.values, mask.begin(), [](float value) { return Clamp01(value); });
    if (!solutionSettings.isHorizontallyFlipped) return;
    for (auto row = mask.begin(); row != mask.end(); row += image.width) std::reverse(row, row + image.width);
}

}  // namespace tk::body
