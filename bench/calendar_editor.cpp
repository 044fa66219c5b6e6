// The calendar editor's preview of an A4 page at 300 dpi (2480 × 3508, year
// style 0 with its title): generation, a gradient background, the grid
// underlay, a 24-megapixel photo cut into the photo area, and the flatten —
// the whole of one "Просмотр". The goal is under one second.
#include "GuiBenchMain.h"
#include "calendar/EditorComposition.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/view/LayeredCanvas.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

QImage bigPhoto()
{
    // 6000 × 4000: smooth colour fields, like a landscape, without a decoder in the loop.
    QImage img(6000, 4000, QImage::Format_RGB888);
    for (int y = 0; y < img.height(); ++y) {
        uchar *row = img.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            row[3 * x] = uchar(x * 255 / 6000);
            row[3 * x + 1] = uchar(y * 255 / 4000);
            row[3 * x + 2] = uchar((x + y) & 0xFF);
        }
    }
    return img;
}

void BM_EditorPreviewA4(benchmark::State &state)
{
    const QImage photo = bigPhoto();
    calendar::EditorSettings s;
    s.yearText = QStringLiteral("2027");
    s.title = calendar::TitleMode::YearOnly;
    s.underlay = true;
    s.background.kind = calendar::BackgroundKind::Gradient;
    s.background.gradientType = int(state.range(0));
    platform::LayeredCanvas canvas;
    canvas.ResizeDocument(2480, 3508);
    canvas.FillDocument(0xFFFFFFFF);
    calendar::GeneratorCalendar generator(&canvas);
    calendar::TInfoOfGen info;
    QSize mk(2480, 3508);
    for (auto _ : state) {
        const calendar::PreviewOutcome out = calendar::runEditorPreview(s, mk, canvas, generator, info, photo, {});
        if (!out.photo.inserted)
            state.SkipWithError("no photo inserted");
        benchmark::DoNotOptimize(canvas.Document().constBits());
    }
}
BENCHMARK(BM_EditorPreviewA4)->Arg(1)->Arg(11)->ArgName("gradient")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runGuiBenchmarks(argc, argv);
}
