/*
 * Recolours a connected area by whole horizontal runs instead of single pixels. A byte per pixel,
 * worked out once from the colour under the start and the barrier test, says where the flood may
 * still go. Seeds taken from a stack then each claim the run around them and push one seed for
 * each open stretch that touches it in the rows below and above.
 */
#include "minigames/drawing/FloodFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tk::minigames {
namespace {

/// `ColorsSimilar` against one colour, worked out for every value that a channel can have.
class SimilarityTable {
public:
    SimilarityTable(Color32 target, float tolerance) {
        const std::array wanted{target.r, target.g, target.b, target.a};
        for (std::size_t channel = 0; channel < wanted.size(); ++channel) {
            for (int value = 0; value < 256; ++value) {
                const float gap = static_cast<float>(value) / 255 - static_cast<float>(wanted[channel]) / 255;
                // The test is strict, so a tolerance of 0 matches nothing. At 0.1 a gap of 25
                // steps (0.098) passes and one of 26 (0.102) does not.
                close[channel][value] = std::abs(gap) < tolerance;
            }
        }
    }

    std::uint8_t Matches(Color32 c) const { return close[0][c.r] & close[1][c.g] & close[2][c.b] & close[3][c.a]; }

private:
    std::array<std::array<std::uint8_t, 256>, 4> close{};
};

}  // namespace

bool ColorsSimilar(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance &&
           std::abs(a.a - b.a) < tolerance;
}

void FloodFill(const Raster& raster, Pixel start, Color paint, float tolerance,
               const std::function<bool(int x, int y)>& isBarrier) {
    if (!raster.Contains(start.x, start.y)) return;

    // 1 for each pixel that the flood may still enter.
    const SimilarityTable similar(raster.At(start.x, start.y), tolerance);
    std::vector<std::uint8_t> open(raster.pixels.size());
    std::ranges::transform(raster.pixels, open.begin(), [&](Color32 pixel) { return similar.Matches(pixel); });
    const auto row = [&](int y) { return open.data() + static_cast<std::size_t>(y) * raster.width; };
    // An empty `isBarrier` ends this loop at once, and a given one is asked only about pixels
    // whose colour already matches.
    for (int y = 0; isBarrier && y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) row(y)[x] = row(y)[x] && !isBarrier(x, y);
    }

    const Color32 packed = ToColor32(paint);
    std::vector<Pixel> seeds{start};
    while (!seeds.empty()) {
        const auto [x, y] = seeds.back();
        seeds.pop_back();
        std::uint8_t* here = row(y);
        // Two runs can seed the same stretch; whichever seed is popped later finds it cleared.
        if (!here[x]) continue;

        int left = x;
        while (left > 0 && here[left - 1]) --left;
        const auto right = static_cast<int>(std::find(here + x, here + raster.width, 0) - here);
        // Clearing the run is what ends the flood. The pixels themselves are not compared again,
        // so a paint similar to the old colour cannot restart it.
        std::fill(here + left, here + right, 0);
        std::fill_n(&raster.At(left, y), right - left, packed);

        for (const int next : {y - 1, y + 1}) {
            if (next < 0 || next >= raster.height) continue;
            const std::uint8_t* end = row(next) + right;
            // With `left` 2, `right` 7 and flags 0 1 1 0 1 in columns 2 to 6, this seeds columns 3
            // and 6. A stretch may reach past either end, as its seed widens both ways once
            // popped.
            for (const std::uint8_t* run = row(next) + left; (run = std::find(run, end, 1)) != end;
                 run = std::find(run, end, 0)) {
                seeds.push_back({static_cast<int>(run - row(next)), next});
            }
        }
    }
}

}  // namespace tk::minigames
