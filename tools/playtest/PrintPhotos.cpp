/*
 * Renders test photographs by casting a ray through each pixel onto the plane of the paper.
 * `Photograph` colours a point from the print where the sheet covers it and from `TableAt`
 * elsewhere, then blurs the frame and adds uneven light and grain. All chance comes from the
 * photo's seed, so the same print and Photo give the same picture.
 */
#include "playtest/PrintPhotos.h"

namespace tk::playtest {
namespace {

/// Boards, with a scrap of coloured card in about every third square of seven centimetres.
Color32 TableAt(Vec2 metres, std::uint64_t seed) {
    // Shifted by 1000 squares because the cast to int cuts towards zero. A place at -0.5 becomes
    // 999.5 and falls in square 999; unshifted it would share square 0 with +0.5. This holds to 70
    // metres from the middle.
    const Vec2 place = metres / 0.07f + Vec2{1000, 1000};
    const int column = static_cast<int>(place.x), row = static_cast<int>(place.y);
    // Depends on the seed and the square alone, so all pixels of one square agree on its card.
    const std::uint64_t bits = Random(seed * 7919 + column * 4099ULL + row).Bits();
    const auto byte = [bits](int which) { return static_cast<std::uint8_t>(bits >> 8 * which); };
    const Vec2 within = place - Vec2{column + 0.5f, row + 0.5f};
    const float slant = byte(3) / 255.0f - 0.5f;
    // 80 of 256 values pass, about 31% of the squares. The slant, from -0.5 to 0.5, tilts the card
    // within its square.
    if (byte(4) < 80 && std::abs(within.x + slant * within.y) < 0.3f && std::abs(within.y - slant * within.x) < 0.22f) {
        return {byte(0), byte(1), byte(2)};
    }
    return row % 2 ? Color32{176, 132, 90} : Color32{188, 144, 100};
}

void Soften(Texture& frame, int stride) {
    // Reads from a copy, as pixels already softened would otherwise leak into the next ones. The
    // weights are 1, 2 and 1: a 100 between two zeros becomes 50. The first and last `stride`
    // pixels stay as they are.
    const std::vector<Color32> sharp(frame.Pixels().begin(), frame.Pixels().end());
    for (std::size_t i = stride; i + stride < sharp.size(); ++i) {
        const Color32 a = sharp[i - stride], b = sharp[i], c = sharp[i + stride];
        const auto mean = [](int x, int y, int z) { return static_cast<std::uint8_t>((x + 2 * y + z + 2) / 4); };
        frame.Pixels()[i] = {mean(a.r, b.r, c.r), mean(a.g, b.g, c.g), mean(a.b, b.b, c.b)};
    }
}

}  // namespace

Pose PrintAhead(float distance, float tilt, float spin) {
    // The rightmost turn acts first: the half turn makes the print face the camera, then it spins
    // in its own plane, and last it leans.
    return {kForward * distance, Quat::Euler(tilt, 0, 0) * Quat::Euler(0, 0, spin) * Quat::Euler(180, 0, 0)};
}

Texture Photograph(const Texture& print, const Photo& photo) {
    Texture frame(photo.width, photo.height);
    // The focal length in pixels: 1280 across at 60 degrees gives 640 / tan 30°, about 1109.
    const float focal = frame.Size().x / 2 / std::tan(kPhotoFieldOfView * kDegToRad / 2);
    // Works in the print's space, where the paper is the plane z = 0 with its middle at the
    // origin.
    const Pose camera = Inverse(photo.picture);
    const Vec3 right = camera.rotation * kRight, up = camera.rotation * kUp, ahead = camera.rotation * kForward * focal;
    const auto onPaper = [&](float x, float y) {
        const Vec3 ray = ahead + right * (x - frame.Size().x / 2) + up * (y - frame.Size().y / 2);
        // Follows the ray to where z becomes 0. For an untilted, unspun print y points down the
        // frame, so negating it lets texel rows grow along with frame rows.
        const Vec3 point = camera.position - ray * (camera.position.z / ray.z);
        return Vec2{point.x, -point.y};
    };
    const auto texelAt = [&](Vec2 metres) { return metres * (print.Size().x / kPrintWidth) + print.Size() / 2; };
    const Rect sheet{0, 0, print.Size().x, print.Size().y};

    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; ++x) {
            const Vec2 middle = onPaper(x + 0.5f, y + 0.5f);
            if (!photo.showsPrint || !sheet.Contains(texelAt(middle))) {
                frame.SetPixel(x, y, TableAt(middle, photo.seed));
                continue;
            }
            Vec3 sum;
            // Four points, each in its own quarter of the pixel and with its own x and y, are
            // averaged to smooth fine print and slanting edges.
            for (const Vec2 at : {Vec2{0.375f, 0.125f}, {0.875f, 0.375f}, {0.625f, 0.875f}, {0.125f, 0.625f}}) {
                const Vec2 texel = texelAt(onPaper(x + at.x, y + at.y));
                const Color ink = ToColor(print.GetPixel(static_cast<int>(texel.x), static_cast<int>(texel.y)));
                sum += Vec3{ink.r, ink.g, ink.b} / 4;
            }
            frame.SetPixel(x, y, ToColor32({sum.x, sum.y, sum.z}));
        }
    }
    for (int pass = 0; pass < photo.blur; ++pass) {
        // A stride of 1 blends neighbours along a row, and a stride of the width those above and
        // below. This comes before the grain, which therefore stays sharp.
        for (const int stride : {1, photo.width}) Soften(frame, stride);
    }
    Random grain(photo.seed);
    for (std::size_t i = 0; i < frame.Pixels().size(); ++i) {
        // Full light at the left edge, 0.875 of it in the middle and nearly 0.75 at the right.
        const float light = photo.light * (1 - 0.25f * (i % photo.width) / photo.width);
        const float speck = grain.Range(-photo.noise, photo.noise);
        Color32& pixel = frame.Pixels()[i];
        // All three channels get the same speck, so the grain changes brightness rather than hue.
        // The clamp is needed before the cast, as 262 would not fit a byte.
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = static_cast<std::uint8_t>(Clamp(*channel * light + speck, 0, 255));
        }
    }
    return frame;
}

}  // namespace tk::playtest
