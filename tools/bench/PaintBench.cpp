/*
 * Times a fully charged splat in the middle of the darts board, as the median of 300. The script
 * has to run first, because the board and the thrower are looked up in the scene.
 */
#include "bench/Bench.h"
#include "minigames/darts/DartThrowers.h"
#include "minigames/darts/PaintableBoard.h"
#include "playtest/Playtest.h"

namespace tk::bench {
namespace {

using namespace minigames;

std::vector<double> MeasureSplat() {
    playtest::Playtest game({});
    game.Run("device Kid PaintDarts\nwait 0.1");
    auto& board = *game.device().scene.Find<PaintableBoard>();
    const float fullCharge = game.device().scene.Find<ARDartThrowFlick>()->maxSplashMultiplier;
    int thrown = 0;
    return {1000 * MedianSeconds(300, [&] {
                // The paint type goes 1, 2, 0 and round again, so each splat differs from the one
                // before.
                board.PaintAtUV({0.5f, 0.5f}, static_cast<PaintType>(++thrown % 3), fullCharge);
            })};
}

const Benchmark kSplat({{"splat_ms", "ms"}}, MeasureSplat);

}  // namespace
}  // namespace tk::bench
