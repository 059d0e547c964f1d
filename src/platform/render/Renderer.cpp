/*
 * Keeps the stage's list of enabled renderers and supplies sprites with their quad. Each renderer
 * remembers its index in that list, so leaving it needs no search.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Stage.h"

namespace tk {

Material& Renderer::OwnMaterial() {
    if (!material) material = LitMaterial();
    // A sole owner is changed in place; only a shared material is copied.
    if (material.use_count() > 1) material = std::make_shared<Material>(*material);
    return *material;
}

void Renderer::OnEnable() {
    auto& renderers = Stage::Current().renderers;
    place = renderers.size();
    renderers.push_back(this);
}

void Renderer::OnDisable() {
    auto& renderers = Stage::Current().renderers;
    // The last renderer fills the gap and learns its new index: removing A from A B C leaves C B.
    // It also works when this is the last one.
    renderers[place] = renderers.back();
    renderers[place]->place = place;
    renderers.pop_back();
}

SpriteRenderer::SpriteRenderer() {
    material->lit = false;
    material->blend = Blend::Alpha;
    material->doubleSided = true;
}

MeshPtr SpriteRenderer::MeshFor(const View&) {
    if (!sprite) return nullptr;
    material->texture = sprite.texture;
    const auto corner = [&](float u, float v) {
        return Vertex{{(u - 0.5f) * size.x, (v - 0.5f) * size.y, 0},
                      -kForward,
                      sprite.uv.Min() + Scale({u, v}, sprite.uv.Size()),
                      ToColor32(color)};
    };
    const auto shows = [&](std::size_t index, const Vertex& wanted) {
        const Vertex& shown = quad->vertices[index];
        return shown.position == wanted.position && shown.uv == wanted.uv && shown.color == wanted.color;
    };
    // Two opposite corners reveal any change of size, picture area or colour, so an unchanged quad
    // is not applied again.
    if (quad->vertices.empty() || !shows(0, corner(0, 0)) || !shows(2, corner(1, 1))) {
        quad->Clear();
        quad->AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
        quad->Apply();
    }
    return quad;
}

}  // namespace tk
