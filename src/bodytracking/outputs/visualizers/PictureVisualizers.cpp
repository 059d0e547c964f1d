#include "bodytracking/outputs/visualizers/PictureVisualizers.h"

#include "bodytracking/core/Logger.h"

namespace tk::body {

void ImageFrameVisualizer2D::OnEnable() {
    if (!image) return Logger::LogError("The frame display has no image.", object().name);
    image->texture = noDataTexture;
    IImageFrameProvider* frames = imageProvider.Provider();
    if (!frames) return;
    const Tracked& subscriber = listening.Renew();
    frames->Events().OnReady().Add(subscriber, [this, frames](int group) {
        const auto live = frames->Get(group, 0).Texture();
        if (image && live) image->texture = live->Picture();
    });
    frames->Events().OnDisposed().Add(subscriber, [this](int) {
        if (image) image->texture = noDataTexture;
    });
}

void ImageFrameVisualizer2D::OnDisable() {
    listening.End();
    if (image) image->texture = noDataTexture;
}

void SegmentationUploader::Adapter::SelfReady(int group) {
    const SegmentationData& mask = DataSource()->Get(group, 0);
    Element(group, 0).Reinitialize(mask.Width(), mask.Height());
}

void SegmentationUploader::Adapter::SelfTimeout(int group) {
    Segmentation& mask = Element(group, 0);
    mask.Write(std::vector<float>(static_cast<std::size_t>(mask.Width()) * mask.Height()));
}

void SegmentationUploader::Awake() {
    if (ISegmentationDataProvider* masks = segmentationDataProvider.Provider())
        adapter = CreateProxy<Adapter>(1, masks);
    ForwardTo(adapter.get());
}

void SegmentationUploader::OnDestroy() {
    if (adapter) adapter->DisposeAll();
}

void SegmentationVisualizer2D::SegmentationMaterial::Hook(Shader shader, const Segmentation& segmentation) {
    if (material) Logger::LogError("Tried to create material without first disposing!");
    material = UnlitMaterial();
    material->shader = shader;
    material->SetFloat("_ResolutionX", static_cast<float>(segmentation.Width()));
    material->SetFloat("_ResolutionY", static_cast<float>(segmentation.Height()));
    segmentation.SetMaterialBuffer(*material, "_SegmentationBuffer");
}

void SegmentationVisualizer2D::SegmentationMaterial::SetParams(Color color) const {
    if (material) material->SetColor("_Color", color);
}

void SegmentationVisualizer2D::OnValidate() const {
    if (segmentationMaterialAdapter) segmentationMaterialAdapter->Get(0, 0).SetParams(humanColor);
}

void SegmentationVisualizer2D::Awake() {
    if (!image) return Logger::LogError("The mask display has no image.", object().name);
    Show(nullptr);
    ISegmentationProvider* masks = segmentationProvider.Provider();
    if (!masks) return;
    segmentationMaterialAdapter = CreateProxy<SegmentationMaterialAdapter>(*masks, segmentationShader);
    segmentationMaterialAdapter->OnReady().Add(*this, [this](int) {
        Show(segmentationMaterialAdapter->Get(0, 0).material);
        OnValidate();
    });
    segmentationMaterialAdapter->OnDisposed().Add(*this, [this](int group) {
        if (group == 0) Show(nullptr);
    });
}

void SegmentationVisualizer2D::OnDestroy() {
    if (segmentationMaterialAdapter) segmentationMaterialAdapter->DisposeAll();
}

void SegmentationVisualizer2D::Show(MaterialPtr material) const {
    if (!image) return;
    image->SetEnabled(material != nullptr);
    image->material = std::move(material);
}

}  // namespace tk::body
