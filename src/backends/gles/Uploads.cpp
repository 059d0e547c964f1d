/*
 * Keeps a driver copy of each mesh and texture, found by the original's address. Bind makes the
 * copy current and asks Renew whether its content has to be sent again. DropUnused erases entries
 * whose original has died, and their destructors delete the driver objects, so a context must be
 * current.
 */
#include "backends/gles/Uploads.h"

#include <cstddef>

#include "backends/gles/Programs.h"

namespace tk::backends {
namespace {

// Types other than float are normalised, so a colour byte of 255 reaches the shader as 1. The
// offset refers to the array buffer bound at the time of the call.
void Describe(Attribute attribute, GLint count, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

template <class T>
void Fill(GLenum target, const std::vector<T>& content, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(content.size() * sizeof(T)), content.data(), usage);
}

Color32 Premultiplied(Color32 pixel) {
    // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    const auto scaled = [&](int channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
    return pixel.a == 255 ? pixel : Color32{scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

/// Leaves the picture at half its size at the start of `pixels`.
void Halve(std::span<Color32> pixels, int& width, int& height) {
    // Along a side of length 1 the step is 0, so the same pixel is counted twice instead of
    // reading past the edge.
    const int right = width > 1 ? 1 : 0, up = height > 1 ? width : 0, stride = width;
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In a picture 4 wide, target (1, 1) reads from 2 * (4 + 1) = 10, which is column 2 of
            // row 2. An odd last row or column is left out.
            const Color32* block = &pixels[2 * (y * stride + x)];
            const auto mean = [&](std::uint8_t Color32::*channel) {
                return static_cast<std::uint8_t>(
                    (block[0].*channel + block[right].*channel + block[up].*channel + block[up + right].*channel + 2) /
                    4);
            };
            // Writing in place works because the target never lies beyond the block just read, so
            // later blocks are still whole.
            pixels[y * width + x] = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
        }
    }
}

}  // namespace

// The vertex array remembers the attribute pointers and the index buffer, so binding it later is
// enough to draw. The buffers stay empty until the first Bind.
Uploads::MeshCopy::MeshCopy() {
    glGenVertexArrays(1, &layout);
    glGenBuffers(2, buffers);
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    Describe(kPosition, 3, GL_FLOAT, offsetof(Vertex, position));
    Describe(kNormal, 3, GL_FLOAT, offsetof(Vertex, normal));
    Describe(kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    Describe(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

Uploads::MeshCopy::~MeshCopy() {
    glDeleteVertexArrays(1, &layout);
    glDeleteBuffers(2, buffers);
}

template <class Original>
bool Uploads::Renew(Copy& copy, const std::shared_ptr<Original>& original) {
    // A new object can have the address and version of a dead one, so the version alone is not
    // enough. A new entry also counts as expired, which brings about the first upload.
    if (!copy.original.expired() && copy.version == original->Version()) return false;
    // Only the Copy part is assigned. The driver's ids in the derived struct stay.
    copy = {original, original->Version(), copy.uploads + 1};
    return true;
}

void Uploads::Bind(const MeshPtr& mesh) {
    MeshCopy& copy = meshes[mesh.get()];
    glBindVertexArray(copy.layout);
    if (!Renew(copy, mesh)) return;
    // A mesh that is sent a second time is likely to keep changing, and the driver is told so.
    const GLenum usage = copy.uploads > 1 ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Unlike the index buffer, this binding is not part of the vertex array, so it has to be made
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, copy.buffers[0]);
    Fill(GL_ARRAY_BUFFER, mesh->vertices, usage);
    Fill(GL_ELEMENT_ARRAY_BUFFER, mesh->indices, usage);
}

void Uploads::Bind(const TexturePtr& texture) {
    TextureCopy& copy = textures[texture.get()];
    glBindTexture(GL_TEXTURE_2D, copy.id);
    if (!Renew(copy, texture)) return;
    premultiplied.resize(texture->Pixels().size());
    std::ranges::transform(texture->Pixels(), premultiplied.begin(), Premultiplied);
    // The smaller levels are made here: a software driver would compile a shader and stall once for each.
    for (int level = 0, width = texture->Width(), height = texture->Height();; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
        // With mipmaps the chain has to run down to a single pixel to be complete: 8 by 2, 4 by 1,
        // 2 by 1, 1 by 1.
        if (!texture->mipmaps || width * height == 1) break;
        Halve(premultiplied, width, height);
    }
    const GLint wrap = texture->repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = texture->smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // A mipmap filter on a texture with only one level would leave it incomplete, so the plain
    // filter is used there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture->mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Uploads::DropUnused() {
    const auto orphaned = [](const auto& entry) { return entry.second.original.expired(); };
    std::erase_if(meshes, orphaned);
    std::erase_if(textures, orphaned);
}

}  // namespace tk::backends
