/*
 * Holds a board as two grids of the same size, the visible texture and the paint type of each
 * texel, and stamps randomly chosen, turned and sized splat masks into both. Where paint already
 * lies, the new one mixes with it by a table of recipes. The two grids have to change together,
 * since mixing reads the types and not the colours. Awake makes the texture before anything can be
 * cleared or painted.
 */
#include "minigames/darts/PaintableBoard.h"

namespace tk::minigames {
namespace {

using enum PaintType;

/// In the order of PaintType.
constexpr Color kPaints[] = {{1, 0, 0}, {0, 0, 1},           {1, 0.92156863f, 0.015686275f}, {0, 1, 0}, {1, 0.5f, 0},
                             {1, 0, 1}, {0.45f, 0.26f, 0.1f}};

constexpr struct {
    PaintType one, other, mixture;
} kRecipes[] = {{Red, Yellow, Orange}, {Blue, Yellow, Green}, {Red, Blue, Purple},
                {Red, Green, Brown},   {Blue, Orange, Brown}, {Yellow, Purple, Brown}};

/// Bilinear, from 0 to 255, at coordinates from 0 to 1. A splat has no time to sample the other three channels.
float SampleAlpha(const Texture& mask, float s, float t) {
    // The half shift puts texel centres on whole numbers: in a mask 4 wide, 0.5 gives 1.5, midway
    // between texels 1 and 2. The clamps repeat the edge texel at both ends.
    const float x = std::max(s * static_cast<float>(mask.Width()) - 0.5f, 0.0f);
    const float y = std::max(t * static_cast<float>(mask.Height()) - 0.5f, 0.0f);
    const int left = static_cast<int>(x), below = static_cast<int>(y);
    const int right = std::min(left + 1, mask.Width() - 1), above = std::min(below + 1, mask.Height() - 1);
    const auto along = [&](int row) {
        const Color32* pixels = &mask.Pixels()[static_cast<std::size_t>(row) * mask.Width()];
        return pixels[left].a + static_cast<float>(pixels[right].a - pixels[left].a) * (x - static_cast<float>(left));
    };
    return along(below) + (along(above) - along(below)) * (y - static_cast<float>(below));
}

}  // namespace

void PaintableBoard::Awake() {
    paintTexture = std::make_shared<Texture>(textureWidth, textureHeight);
    paintTexture->smooth = false;
    ClearBoard();
    rend = object().Get<Renderer>();
    if (!rend) return;
    for (const char* property : {"_BaseMap", "_MainTex"}) rend->OwnMaterial().SetTexture(property, paintTexture);
}

void PaintableBoard::ClearBoard() {
    if (!paintTexture) return;
    std::ranges::fill(paintTexture->Pixels(), ToColor32(baseColor));
    // An empty entry means bare board, where paint keeps its own type.
    paintTypeMap.assign(paintTexture->Pixels().size(), std::nullopt);
    paintTexture->Apply();
}

void PaintableBoard::PaintAtUV(Vec2 uv, PaintType type, float sizeMultiplier) {
    const Texture* mask = splatMasks.empty() ? nullptr : splatMasks[Rng().Index(splatMasks.size())].get();
    if (!mask || !paintTexture) return;
    const long width = paintTexture->Width(), height = paintTexture->Height();
    const long cx = RoundToInt(uv.x * paintTexture->Size().x), cy = RoundToInt(uv.y * paintTexture->Size().y);
    const long half = RoundToInt(Rng().Range(0.8f, 1.2f) * sizeMultiplier * static_cast<float>(brushSize)) / 2;
    // A width of 1 halves to 0 in whole numbers, and the next step would then divide by zero.
    if (half <= 0) return;
    const float angle = Rng().Range(0, 360) * kDegToRad;
    // Holds rotation and scale together, so the loop can turn a texel's offset into a mask
    // coordinate with a few products. With half 10 and no rotation, an offset of 10 gives 10 / 20
    // + 0.5 = 1, the mask's edge.
    const Vec2 turn = Vec2{std::cos(angle), std::sin(angle)} / static_cast<float>(2 * half);

    // A splat covers long runs of one paint, so the last mixture is kept.
    std::optional<PaintType> lastUnder;
    PaintType mixture = type;
    Color32 color = ToColor32(GetColorForType(type));
    std::array<long, std::size(kPaints)> mixedTexels{};
    const std::span<Color32> pixels = paintTexture->Pixels();
    // The square is clipped to the board, so a splat near the edge loses its outer part and never
    // indexes outside the grids.
    for (long y = std::max(cy - half, 0L); y <= std::min(cy + half, height - 1); ++y) {
        for (long x = std::max(cx - half, 0L); x <= std::min(cx + half, width - 1); ++x) {
            const auto i = static_cast<float>(x - cx), j = static_cast<float>(y - cy);
            const float s = i * turn.x - j * turn.y + 0.5f, t = i * turn.y + j * turn.x + 0.5f;
            if (s < 0 || s > 1 || t < 0 || t > 1 || SampleAlpha(*mask, s, t) < alphaCutoff * 255) continue;
            std::optional<PaintType>& under = paintTypeMap[y * width + x];
            // lastUnder starts empty and mixture starts as the thrown paint, so the two agree from
            // the first bare texel on.
            if (under != lastUnder) {
                lastUnder = under;
                mixture = under ? MixPaintTypes(*under, type) : type;
                color = ToColor32(GetColorForType(mixture));
            }
            // Counts only texels whose paint became something other than the one thrown.
            if (mixture != type) ++mixedTexels[static_cast<std::size_t>(mixture)];
            under = mixture;
            pixels[y * width + x] = color;
        }
    }
    paintTexture->Apply();
    const auto most = std::ranges::max_element(mixedTexels);
    // Slight overlaps are not reported: with half 10, one mixture must cover more than 20 texels.
    // The event comes after the texture has been updated.
    if (*most > 2 * half) onMixed.Fire(static_cast<PaintType>(most - mixedTexels.begin()));
}

// Recipes work in either order, so yellow on red and red on yellow both give orange. A pair
// without a recipe, such as red on orange, ends as the upper paint.
PaintType PaintableBoard::MixPaintTypes(PaintType under, PaintType over) {
    for (const auto& [one, other, mixture] : kRecipes) {
        if ((under == one && over == other) || (under == other && over == one)) return mixture;
    }
    return over;
}

Color PaintableBoard::GetColorForType(PaintType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kPaints) ? kPaints[index] : baseColor;
}

}  // namespace tk::minigames
