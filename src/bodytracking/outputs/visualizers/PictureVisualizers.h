#pragma once

#include "bodytracking/core/ImageFrame.h"
#include "bodytracking/core/Segmentation.h"
#include "bodytracking/core/adapters/ProxyAdapter.h"
#include "platform/ui/Image.h"

namespace tk::body {

/// Shows a camera's frames while they are ready, and another picture while they are not.
class ImageFrameVisualizer2D : public Component {
public:
    InterfaceProvider<IImageFrameProvider> imageProvider;
    Ref<RawImage> image;
    TexturePtr noDataTexture;

private:
    void OnEnable() override;
    void OnDisable() override;

    Subscription listening;
};

/// Carries a source's mask into a buffer that materials can draw from.
class SegmentationUploader : public Component, public Forwarding<ISegmentationProvider> {
public:
    SegmentationDataProvider segmentationDataProvider;

private:
    class Adapter : public ProxyAdapter<SegmentationType, SegmentationData, SegmentationType, Segmentation> {
    public:
        using ProxyAdapter::ProxyAdapter;

    private:
        void SelfReady(int group) override;
        void SelfUpdate(int group, const Source& from) override { from.Get(group, 0).UpdateFrame(Element(group, 0)); }
        /// Nobody is in the picture any more.
        void SelfTimeout(int group) override;
        void SelfDispose(int group) override { DisposeElements(group); }
    };

    void Awake() override;
    void OnDestroy() override;

    std::unique_ptr<Adapter> adapter;
};

/// Shows the person's mask in one colour while it is ready.
class SegmentationVisualizer2D : public Component {
public:
    class SegmentationMaterial {
    public:
        MaterialPtr material;

        void Hook(Shader shader, const Segmentation& segmentation);
        void SetParams(Color color) const;
        void Dispose() { material.reset(); }
    };

    SegmentationProvider segmentationProvider;
    Shader segmentationShader = Shader::Mask;
    Ref<RawImage> image;
    Color humanColor = kWhite;

    /// The editor step: applies `humanColor` again.
    void OnValidate() const;

private:
    class SegmentationMaterialAdapter
        : public ProxyAdapter<SegmentationType, Segmentation, SegmentationType, SegmentationMaterial> {
    public:
        SegmentationMaterialAdapter(Source& masks, Shader shader)
            : ProxyAdapter(masks.GroupSize(), &masks), materialShader(shader) {}

    private:
        void SelfReady(int group) override { Element(group, 0).Hook(materialShader, DataSource()->Get(group, 0)); }
        void SelfUpdate(int, const Source&) override {}  // the buffer is bound once
        void SelfDispose(int group) override { DisposeElements(group); }

        Shader materialShader;
    };

    void Awake() override;
    void OnDestroy() override;
    void Show(MaterialPtr material) const;

    std::unique_ptr<SegmentationMaterialAdapter> segmentationMaterialAdapter;
};

}  // namespace tk::body
