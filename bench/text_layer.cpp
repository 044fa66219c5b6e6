// Text layer re-render: a 200-point line with outline and shadow over a
// 24-megapixel photo, as after a property change in the text editor (the old
// layer replaced by a freshly rendered one), and the apply that merges it.
#include "GuiBenchMain.h"
#include "platform/view/LayeredCanvas.h"
#include "text/MainTextUnit.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

text::TextLayerProps greeting()
{
    text::TextLayerProps p;
    p.text = QStringLiteral("С днём рождения!");
    p.fontSize = QStringLiteral("200");
    p.contour = true;
    p.contourWidth = 3;
    p.shadow = true;
    p.shadowPos = 3;
    p.shadowBlur = 3;
    return p;
}

QImage photo24()
{
    QImage img(6000, 4000, QImage::Format_RGB888);
    img.fill(QColor(90, 130, 170));
    return img;
}

void BM_RerenderLine200(benchmark::State &state)
{
    platform::LayeredCanvas canvas;
    canvas.SetDocument(photo24());
    text::TextLayerEditor editor(canvas);
    text::TextLayerProps p = greeting();
    editor.Activate(p, 200);
    p.shadowBlur = int(state.range(0));
    for (auto _ : state) {
        p.fontSize = QStringLiteral("200");
        const QString err = editor.RerenderAfterChange(p);
        benchmark::DoNotOptimize(err.size());
    }
}
BENCHMARK(BM_RerenderLine200)->Arg(3)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApplyOn24Megapixels(benchmark::State &state)
{
    const QImage photo = photo24();
    for (auto _ : state) {
        state.PauseTiming();
        platform::LayeredCanvas canvas;
        canvas.SetDocument(photo);
        text::TextLayerEditor editor(canvas);
        text::TextLayerProps p = greeting();
        editor.Activate(p, 200);
        state.ResumeTiming();
        canvas.FlattenLayers();
        benchmark::DoNotOptimize(canvas.Document().constBits());
    }
}
BENCHMARK(BM_ApplyOn24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runGuiBenchmarks(argc, argv);
}
