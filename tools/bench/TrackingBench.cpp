/*
 * Measures the OpenCV tracker on made-up photographs whose true pose is known, and hands four
 * figures to the benchmark. For each scene a random pose of the print is photographed three times,
 * with a small movement after each, and then comes a picture of the bare table. One tracker sees
 * all these pictures in order, so the table also stands between one scene's print and the next.
 */
#include "backends/opencv/OpenCvTracker.h"
#include "bench/Bench.h"
#include "playtest/PrintPhotos.h"

namespace tk::bench {
namespace {

/// Each scene is a first sight of the print, a few frames from a moving hand, and then the table without the print.
std::vector<double> MeasureTracking() {
    using namespace playtest;
    constexpr int kScenes = 120, kFollowedFrames = 2;
    const TexturePtr print = LoadTexture("ar/map.png");
    const auto tracker = backends::MakeOpenCvTracker(*print, kPrintWidth);
    Random random(3);
    double found = 0, falseFinds = 0, worstError = 0;
    std::vector<double> followingMs;
    for (int scene = 0; scene < kScenes; ++scene) {
        // Scenes 0, 6, 12 and so on, 20 of the 120, take the farthest distance and the steepest
        // tilt, so the limits are measured whatever the random numbers give.
        const bool hardest = scene % 6 == 0;
        const float distance = hardest ? 0.8f : random.Range(0.3f, 0.8f);
        Photo photo{.picture = PrintAhead(distance, hardest ? 45 : random.Range(0, 45), random.Range(0, 360)),
                    .blur = random.Between(1, 4),
                    .noise = 12,
                    .light = random.Range(0.5f, 1.05f)};
        // Scaling by the distance keeps the print's middle within the same angles of view: at 0.8
        // m it lies up to 0.12 m aside, at 0.3 m up to 0.045 m.
        photo.picture.position += Vec3{random.Range(-0.15f, 0.15f), random.Range(-0.07f, 0.07f), 0} * distance;
        for (int frame = 0; frame <= kFollowedFrames; ++frame) {
            photo.seed = random.Bits() % 1000;
            const Texture picture = Photograph(*print, photo);
            std::optional<Pose> seen;
            const double seconds = SecondsOf([&] { seen = tracker->Track(picture, kPhotoFieldOfView); });
            if (seen) {
                ++found;
                const double error = Distance(seen->position, photo.picture.position) / Length(photo.picture.position);
                worstError = std::max(worstError, error);
                // Misses and each scene's first frame are left out, so the median is of successful
                // following alone.
                if (frame > 0) followingMs.push_back(seconds * 1e3);
            }
            photo.picture =
                Pose{random.InsideUnitSphere() * 0.004f, Quat::Euler(random.InsideUnitSphere())} * photo.picture;
        }
        photo.showsPrint = false;
        if (tracker->Track(Photograph(*print, photo), kPhotoFieldOfView)) ++falseFinds;
    }
    return {100 * found / (kScenes * (kFollowedFrames + 1)), falseFinds, 100 * worstError, Median(followingMs)};
}

const Benchmark tracking({{"tracking_found_percent", "%"},
                          {"tracking_false_finds", "frames"},
                          {"tracking_error_percent", "%"},
                          {"tracking_ms", "ms"}},
                         MeasureTracking);

}  // namespace
}  // namespace tk::bench
