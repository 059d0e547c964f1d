/*
 * Joins a camera's live texture to the properties of the source that produces it, and defines the
 * provider interface through which such frames are read. A frame is filled by Hook and emptied of
 * its texture by Dispose; in between, property calls go straight to the source, so they give its
 * current values and not a snapshot.
 */
#pragma once

#include "bodytracking/core/InterfaceProvider.h"
#include "platform/landmarks/ImageSourceSolution.h"

namespace tk::body {

class IVideoSourceProperties : public Linkable {
public:
    virtual std::string Name() const = 0;
    virtual int Width() const = 0;  ///< pixels
    virtual int Height() const = 0;
    virtual int FrameRate() const = 0;
    virtual bool IsPrepared() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsVerticallyFlipped() const = 0;
    virtual bool IsFrontFacing() const = 0;
    virtual RotationAngle Rotation() const = 0;
};

/// A video source's live texture with that source's properties, which it passes on.
class ImageFrame : public IVideoSourceProperties {
public:
    Link<IVideoSourceProperties> SourceProperties;

    // Shares ownership of the texture but not of the properties, which are held by a Link that
    // reads as empty once their source is destroyed. A texture hooked earlier is dropped without a
    // call to Release.
    void Hook(std::shared_ptr<CameraTexture> live, IVideoSourceProperties* properties) {
        texture = std::move(live);
        SourceProperties = properties;
    }
    /// Releases the texture, which ends the capture for all who share it.
    void Dispose() {
        // The member is emptied before Release is called, so a second Dispose does nothing.
        // SourceProperties stays linked.
        if (const auto held = std::exchange(texture, nullptr)) held->Release();
    }
    /// Null once anyone has released it.
    std::shared_ptr<CameraTexture> Texture() const { return texture && texture->Picture() ? texture : nullptr; }
    bool SourcePropertiesAvailable() const { return static_cast<bool>(SourceProperties); }

    // Throws when the source is missing or gone, as do the other plain forwards; check
    // SourcePropertiesAvailable() first.
    std::string Name() const override { return SourceProperties->Name(); }
    int Width() const override { return SourceProperties->Width(); }
    int Height() const override { return SourceProperties->Height(); }
    int FrameRate() const override { return SourceProperties->FrameRate(); }
    // This and IsPlaying answer false without a source, so they can be asked before Hook.
    bool IsPrepared() const override { return SourceProperties && SourceProperties->IsPrepared(); }
    bool IsPlaying() const override { return SourceProperties && SourceProperties->IsPlaying(); }
    bool IsVerticallyFlipped() const override { return SourceProperties->IsVerticallyFlipped(); }
    bool IsFrontFacing() const override { return SourceProperties->IsFrontFacing(); }
    RotationAngle Rotation() const override { return SourceProperties->Rotation(); }

private:
    // Another holder may have released it already, which Texture() detects by its missing picture.
    std::shared_ptr<CameraTexture> texture;
};

// One identifier, so each group holds a single frame.
TK_NAMED_ENUM(ImageFrameIndex, DEFAULT)

/// Its groups are video sources.
class IImageFrameProvider : public IProvider<ImageFrameIndex, ImageFrame> {};

using ImageFrameProvider = ProviderReference<IImageFrameProvider>;

}  // namespace tk::body
