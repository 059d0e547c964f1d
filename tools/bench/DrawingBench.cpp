#include "app/Backends.h"
#include "bench/Bench.h"
#include "minigames/drawing/CanvasPainter.h"
#include "scenes/look/Ui.h"

namespace tk::bench {
namespace {

using minigames::CanvasPainter;

std::vector<double> MeasureDrawing() {
    Device device({});
    app::ProvideCommonBackends(device);
    RawImage& paper = scenes::AddRawImage(scenes::AddCanvas(device.scene, "Hud"), "Paper", scenes::Stretched());
    auto& painter = paper.object().Add<CanvasPainter>();
    painter.drawingImage = paper;
    device.Step(0);

    double slowestStroke = 0;
    for (int brush = 0; brush <= static_cast<int>(CanvasPainter::BrushType::Watercolour); ++brush) {
        painter.SetBrushFromDropdown(brush);
        slowestStroke = std::max(slowestStroke, MedianSeconds(200, [&] { painter.DrawLine({600, 360}, {640, 360}); }));
    }

    painter.ClearCanvas();
    painter.SelectFillTool();
    // From the touch on, so with its undo frame.
    const double fill = MedianSeconds(100, [&] {
        painter.brushColor.r = 1 - painter.brushColor.r;
        painter.OnPointerDown({.position = {640, 360}});
    });
    return {slowestStroke * 1000, fill * 1000};
}

const Benchmark kDrawing({{"stroke_ms", "ms"}, {"bucket_fill_ms", "ms"}}, MeasureDrawing);

}  // namespace
}  // namespace tk::bench
