#pragma once

namespace tk::body {

/// How a source's picture was taken.
class ISolutionSettings {
public:
    virtual ~ISolutionSettings() = default;

    virtual int Width() const = 0;  ///< pixels
    virtual int Height() const = 0;
    /// The camera looks from behind the person's viewer, so the figure turns its back.
    virtual bool PerspectiveFlip() const = 0;
    /// Left and right are exchanged.
    virtual bool Mirror() const = 0;
};

/// Settings that are another one's.
class ForwardedSettings : public ISolutionSettings {
public:
    int Width() const final { return Settings().Width(); }
    int Height() const final { return Settings().Height(); }
    bool PerspectiveFlip() const final { return Settings().PerspectiveFlip(); }
    bool Mirror() const final { return Settings().Mirror(); }

private:
    virtual const ISolutionSettings& Settings() const = 0;
};

}  // namespace tk::body
