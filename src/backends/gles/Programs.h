#pragma once

#include <GLES3/gl3.h>

#include <map>

namespace tk::backends {

/// What a shader program does beyond colouring vertices. Each combination is compiled when first needed, because a
/// software rasteriser pays for every instruction on every pixel.
enum Feature : unsigned { kTextured = 1, kLit = 2, kFogged = 4, kDissolving = 8 };

enum Attribute : GLuint { kPosition, kNormal, kUv, kColor };

struct Program {
    GLuint id = 0;
    GLint toClip, normalToWorld, tint, emission, cell, toSun, sunlight, skylight, groundlight, fogColor, fogRange,
        dissolved;
    unsigned lastView = 0;  ///< the view whose light and fog it holds
};

class Programs {
public:
    Programs() = default;
    Programs(const Programs&) = delete;
    ~Programs();

    Program& Use(unsigned features);

private:
    std::map<unsigned, Program> compiled;
    GLuint inUse = 0;
};

}  // namespace tk::backends
