#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace tk::backends {

/// The driver's copies of meshes and textures: made when first drawn, renewed when their version changes, and
/// dropped once the original is gone.
class Uploads {
public:
    Uploads() = default;
    Uploads(const Uploads&) = delete;

    void Bind(const MeshPtr& mesh);
    void Bind(const TexturePtr& texture);
    void DropUnused();

private:
    struct Copy {
        std::weak_ptr<const void> original;
        std::uint32_t version = 0;
        int uploads = 0;
    };
    struct MeshCopy : Copy {
        MeshCopy();
        MeshCopy(const MeshCopy&) = delete;
        ~MeshCopy();
        GLuint layout = 0, buffers[2] = {};
    };
    struct TextureCopy : Copy {
        TextureCopy() { glGenTextures(1, &id); }
        TextureCopy(const TextureCopy&) = delete;
        ~TextureCopy() { glDeleteTextures(1, &id); }
        GLuint id = 0;
    };

    /// True when the copy has to be uploaded, which it is then taken to be.
    template <class Original>
    static bool Renew(Copy& copy, const std::shared_ptr<Original>& original);

    std::unordered_map<const Mesh*, MeshCopy> meshes;
    std::unordered_map<const Texture*, TextureCopy> textures;
    std::vector<Color32> premultiplied;
};

}  // namespace tk::backends
