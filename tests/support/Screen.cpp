#include "support/Screen.h"

#include <cmath>
#include <map>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tk {

std::vector<std::string> PicturesOverTheirTwins(const Scene& scene) {
    std::map<std::vector<long>, const Graphic*> shown;
    std::vector<std::string> twins;
    const auto hash = [](const std::string& text) { return static_cast<long>(std::hash<std::string>()(text)); };
    for (const Graphic* graphic : scene.FindAll<Graphic>()) {
        const Canvas* canvas = graphic->object().GetInParents<Canvas>();
        if (!graphic->IsRunning() || !canvas || canvas->space != Canvas::Space::Screen || graphic->color.a <= 0)
            continue;
        const auto* image = dynamic_cast<const Image*>(graphic);
        const auto* raw = dynamic_cast<const RawImage*>(graphic);
        const auto* label = dynamic_cast<const Label*>(graphic);
        if (!image && !raw && !label) continue;  // what paints itself afresh each frame: strokes, marks on a picture
        const Texture* picture = image ? image->sprite.texture.get() : raw ? raw->ShownTexture().get() : nullptr;
        // Layers of different names may lie together until one of them changes (a sky behind a sheet of paper); a
        // copy of the same name is drawn for nothing.
        std::vector<long> key{static_cast<long>(typeid(*graphic).hash_code()),
                              hash(graphic->object().name),
                              label ? hash(label->text) : 0,
                              static_cast<long>(reinterpret_cast<std::intptr_t>(picture)),
                              std::lround(graphic->color.r * 255),
                              std::lround(graphic->color.g * 255),
                              std::lround(graphic->color.b * 255)};
        // Half a pixel apart is the same place; a turned picture has its corners elsewhere.
        for (const Vec3& corner : graphic->rect().WorldCorners()) {
            key.push_back(std::lround(corner.x * 2));
            key.push_back(std::lround(corner.y * 2));
        }
        if (!shown.emplace(key, graphic).second) {
            twins.push_back(fmt::format("{} in {} lies over its twin", graphic->object().name,
                                        graphic->object().Parent() ? graphic->object().Parent()->name : "the scene"));
        }
    }
    return twins;
}

}  // namespace tk
