/*
 * Draws frames with OpenGL ES by turning views, materials and meshes into driver state and indexed
 * draw calls. BeginFrame gives the size that BeginView compares against, and BeginView sets the
 * view and `worldToClip` that the drawing methods read, so they are called in that order. Prepare
 * picks a shader program and sends the matrix, then DrawRange binds the mesh and draws.
 * DrawOverlay leaves its own pixel matrix in `worldToClip`, so the world can be drawn again only
 * after another BeginView.
 */
#include "backends/gles/GlesGraphics.h"

#include <cstring>
#include <utility>

#include "backends/gles/Programs.h"
#include "backends/gles/Uploads.h"

namespace tk::backends {
namespace {

// Draw divides the material's level by this, so a level of 1.5 reaches the shader as 0.5.
constexpr float kFullyDissolved = 3;
/// Just short of the far plane, behind everything that was drawn.
constexpr float kFarthest = 0.999999f;

void SetUniform(GLint location, Color color) { glUniform3f(location, color.r, color.g, color.b); }

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// With fog the whole sky takes the fog colour, so distant things fade into it without an edge.
// Otherwise both blends start from the horizon colour at height 0 and so meet there. The upper
// factor reaches 1 at a height of about 0.45, the lower one already at -0.25.
Color SkyColor(const Environment& sky, Vec3 direction) {
    if (sky.fog) return sky.fogColor;
    const float height = Normalized(direction).y;
    return height > 0 ? Lerp(sky.skyHorizon, sky.skyTop, 2.2f * height)
                      : Lerp(sky.skyHorizon, sky.skyBelow, -4 * height);
}

class GlesGraphics : public Graphics {
public:
    void BeginFrame(int frameWidth, int frameHeight) override {
        width = frameWidth;
        height = frameHeight;
        // Triangles that run clockwise on the screen are front faces. The culling in Draw depends
        // on this.
        glFrontFace(GL_CW);
    }

    // Without a fill the colours already on the screen stay and only depth is cleared, so one view
    // can be laid over another.
    void BeginView(const View& next, const Color* fill) override {
        view = next;
        // Counting starts at 1 for the first view, while a new program holds 0, so a new program
        // always gets its light and fog.
        ++viewCount;
        worldToClip = view.projection * view.worldToCamera;
        const int x = RoundToInt(view.pixels.x), y = RoundToInt(view.pixels.y);
        const int across = RoundToInt(view.pixels.width), high = RoundToInt(view.pixels.height);
        glViewport(x, y, across, high);
        glScissor(x, y, across, high);
        // glClear ignores the viewport but obeys the scissor, which keeps a smaller view from
        // wiping its neighbours.
        Switch(GL_SCISSOR_TEST, across != width || high != height);
        // glClear also obeys the depth mask, and earlier drawing may have left it off.
        glDepthMask(GL_TRUE);
        if (fill) glClearColor(fill->r, fill->g, fill->b, 1);
        glClear(GL_DEPTH_BUFFER_BIT | (fill ? GL_COLOR_BUFFER_BIT : 0));
    }

    /// The gradient is worked out on a coarse grid, which is far cheaper than doing it for every pixel.
    void DrawSky() override {
        constexpr int kColumns = 6, kRows = 14;
        // This takes a point on the screen back to camera space. Only the eye's rotation is
        // applied after that, so moving the camera does not change the sky.
        const Mat4 unproject = Inverse(view.projection);
        const auto corner = [&](int column, int row) {
            const Vec3 at{2.0f * static_cast<float>(column) / kColumns - 1, 2.0f * static_cast<float>(row) / kRows - 1,
                          kFarthest};
            const Vec3 direction = view.eye.rotation * unproject.Project({at.x, at.y, 0});
            return Vertex{.position = at, .color = ToColor32(SkyColor(*view.environment, direction))};
        };
        sky->Clear();
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                sky->AddQuad(corner(column, row), corner(column, row + 1), corner(column + 1, row + 1),
                             corner(column + 1, row));
            }
        }
        DrawBehind(sky, nullptr);
    }

    void DrawBackdrop(const Sprite& picture) override {
        // Corner (0, 0) lands at (-1, -1) on the screen and takes the lowest uv of the sprite, so
        // the picture is stretched over the whole view.
        const auto corner = [&](float u, float v) {
            return Vertex{.position = {2 * u - 1, 2 * v - 1, kFarthest},
                          .uv = picture.uv.Min() + Scale({u, v}, picture.uv.Size())};
        };
        sky->Clear();
        sky->AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
        DrawBehind(sky, picture.texture);
    }

    void Draw(const DrawCall& call) override {
        const Material& material = *call.material;
        const float dissolved = material.GetFloat("_DisloveLevel") / kFullyDissolved;
        Program& program = Prepare(
            material.texture, call.toWorld,
            (material.lit ? kLit : 0u) | (view.environment->fog ? kFogged : 0u) | (dissolved > 0 ? kDissolving : 0u));
        // Uniforms stay with their program, so light and fog are sent once for each program in a
        // view, not for each mesh.
        if (std::exchange(program.lastView, viewCount) != viewCount) SetEnvironment(program);
        if (material.lit) SetNormalMatrix(program, call.toWorld);
        const auto cells = static_cast<float>(std::max(material.textureCells, 1));
        // The texture is a row of cells. With 4 cells and index 1, the scale and offset are both
        // 0.25, so a u of 0.5 becomes 0.375. The lower limit of 1 avoids a division by zero.
        glUniform2f(program.cell, 1 / cells, Repeat(static_cast<float>(call.textureIndex), cells) / cells);
        // The shader multiplies colour by alpha at the end, so an opaque material's own alpha is
        // replaced by 1 to keep it from darkening.
        glUniform4f(program.tint, material.color.r, material.color.g, material.color.b,
                    material.blend == Blend::Opaque ? 1 : material.color.a);
        SetUniform(program.emission, material.HasKeyword("_EMISSION") ? material.GetColor("_EmissionColor") : kBlack);
        glUniform1f(program.dissolved, dissolved);

        SetBlend(material.blend);
        Switch(GL_DEPTH_TEST, !material.onTop);
        // Blended surfaces are hidden by nearer opaque ones but leave no depth, so they do not
        // hide what is drawn after them.
        glDepthMask(material.blend == Blend::Opaque);
        Switch(GL_CULL_FACE, !material.doubleSided);
        // A mirroring transform reverses the winding on the screen, so the other side has to be
        // culled.
        glCullFace(call.toWorld.Mirrors() ? GL_FRONT : GL_BACK);
        DrawRange(call.mesh, 0, call.mesh->indices.size());
    }

    // Each vertex gets its own index, in order, so a batch's first and count serve directly as a
    // range of indices.
    void DrawOverlay(const Overlay& overlay) override {
        flat->Clear();
        for (const OverlayVertex& vertex : overlay.Vertices()) {
            flat->indices.push_back(static_cast<std::uint32_t>(flat->vertices.size()));
            flat->vertices.push_back({{vertex.position.x, vertex.position.y, 0}, kUp, vertex.uv, vertex.color});
        }
        flat->Apply();
        glViewport(0, 0, width, height);
        for (const GLenum capability : {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_CULL_FACE}) glDisable(capability);
        SetBlend(Blend::Alpha);
        // Overlay positions are in pixels from the lower left. In a frame 800 wide, x = 400
        // becomes 400 * 2 / 800 - 1 = 0, the middle.
        worldToClip =
            Mat4::Compose({-1, -1, 0}, {}, {2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height), 1});
        for (const Overlay::Batch& batch : overlay.Batches()) {
            PreparePlain(batch.texture, {});
            DrawRange(flat, batch.first, batch.count);
        }
    }

    void EndFrame() override { uploads.DropUnused(); }

    Texture ReadFrame() override {
        Texture frame(width, height);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.Pixels().data());
        // Blending changes the alpha in the framebuffer too, so it is made solid here.
        for (Color32& pixel : frame.Pixels()) pixel.a = 255;
        return frame;
    }

private:
    // Having a texture is itself a feature, so the same material can use different programs with
    // and without one. The program is made current before the matrix is set, because glUniform
    // calls act on the current program.
    Program& Prepare(const TexturePtr& texture, const Mat4& toWorld, unsigned features) {
        Program& program = programs.Use(features | (texture ? kTextured : 0u));
        if (texture) uploads.Bind(texture);
        const Mat4 toClip = worldToClip * toWorld;
        glUniformMatrix4fv(program.toClip, 1, GL_FALSE, &toClip.columns[0].x);
        return program;
    }

    // An unlit Draw can share this program and leave its own cell, tint and emission in it, so all
    // three are reset.
    void PreparePlain(const TexturePtr& texture, const Mat4& toWorld) {
        const Program& program = Prepare(texture, toWorld, 0);
        glUniform2f(program.cell, 1, 0);
        glUniform4f(program.tint, 1, 1, 1, 1);
        SetUniform(program.emission, kBlack);
    }

    // The mesh is already in clip space, so the view's matrix is put aside and restored for later
    // draws. The depth test lets it through only where nothing nearer has written depth. Blended
    // surfaces write none, so they have to be drawn after this or they are painted over.
    void DrawBehind(const MeshPtr& screenMesh, const TexturePtr& texture) {
        const Mat4 ofTheView = std::exchange(worldToClip, {});
        screenMesh->Apply();
        PreparePlain(texture, {});
        SetBlend(Blend::Opaque);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        DrawRange(screenMesh, 0, screenMesh->indices.size());
        worldToClip = ofTheView;
        // The opaque world is complete. A software rasteriser can start on it while we prepare the rest.
        if (inSoftware) glFlush();
    }

    // The offset is in bytes within the bound index buffer: a first index of 6 becomes 24.
    void DrawRange(const MeshPtr& mesh, std::size_t first, std::size_t count) {
        uploads.Bind(mesh);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));  // NOLINT(performance-no-int-to-ptr)
    }

    void SetEnvironment(const Program& program) const {
        const Environment& environment = *view.environment;
        glUniform3f(program.toSun, environment.toSun.x, environment.toSun.y, environment.toSun.z);
        SetUniform(program.sunlight, environment.sunlight);
        SetUniform(program.skylight, environment.skylight);
        SetUniform(program.groundlight, environment.groundlight);
        SetUniform(program.fogColor, environment.fogColor);
        // The shader multiplies by this reciprocal. Fog from 10 to 30 gives 0.05, so at a distance
        // of 20 it is (20 - 10) * 0.05 = 0.5. The lower limit covers a start equal to the end.
        glUniform2f(program.fogRange, environment.fogStart,
                    1 / std::max(environment.fogEnd - environment.fogStart, 1e-3f));
    }

    // Cross products of the axes keep normals upright on surfaces that are scaled unevenly, where
    // the plain matrix would tilt them. Mirroring turns the products inward, hence the sign.
    // Dividing by a squared length keeps the size moderate: at scale 2 the products are 4 long and
    // become 1. The shader normalises the rest.
    static void SetNormalMatrix(const Program& program, const Mat4& toWorld) {
        const Vec3 x = toWorld.Vector(kRight), y = toWorld.Vector(kUp), z = toWorld.Vector(kForward);
        const float side = (toWorld.Mirrors() ? -1 : 1) / std::max(LengthSquared(x), 1e-20f);
        const Vec3 columns[] = {Cross(y, z) * side, Cross(z, x) * side, Cross(x, y) * side};
        glUniformMatrix3fv(program.normalToWorld, 1, GL_FALSE, &columns[0].x);
    }

    static void SetBlend(Blend blend) {
        Switch(GL_BLEND, blend != Blend::Opaque);
        // The source factor is one because the shader has already multiplied colour by alpha.
        // Additive drawing keeps all of what is behind it.
        glBlendFunc(GL_ONE, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }

    const bool inSoftware = DrawsInSoftware();
    Programs programs;
    Uploads uploads;
    // These two are refilled for each use, which lets their driver buffers be used again. DrawSky
    // and DrawBackdrop share the first.
    MeshPtr sky = std::make_shared<Mesh>(), flat = std::make_shared<Mesh>();
    View view;
    Mat4 worldToClip;
    unsigned viewCount = 0;
    int width = 0, height = 0;
};

}  // namespace

std::unique_ptr<Graphics> MakeGlesGraphics() { return std::make_unique<GlesGraphics>(); }

bool DrawsInSoftware() {
    // This needs a current context. Without one glGetString gives null, and the answer is false.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

}  // namespace tk::backends
