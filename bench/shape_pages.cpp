// The previews of the mask, accentuation and border pages on a 24-megapixel photo:
// each should cost about its operations (stretch, mask, shadow; selection blend and
// colour operation; fill or tiling, shadow and compose).
#include "decoration/Accent.h"
#include "decoration/Borders.h"
#include "decoration/Mask.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

namespace {

QImage photo24()
{
    static const QImage photo = [] {
        QImage img(6000, 4000, QImage::Format_RGB888);
        std::mt19937 rng(3);
        for (int y = 0; y < img.height(); ++y) {
            uchar *line = img.scanLine(y);
            for (int x = 0; x < img.width() * 3; ++x)
                line[x] = uchar((x / 3 + y) / 40 + (rng() & 31));
        }
        return img;
    }();
    return photo;
}

QImage ellipseMask()
{
    QImage m(800, 600, QImage::Format_RGB888);
    m.fill(Qt::black);
    QPainter p(&m);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(80, 60, 640, 480));
    return m;
}

void BM_MaskPreview24MP(benchmark::State &state)
{
    const QImage photo = photo24();
    const QImage mask = ellipseMask();
    decoration::MaskParams p;
    p.shadow = decoration::MaskShadow(state.range(0));
    for (auto _ : state) {
        const decoration::MaskResult r = decoration::maskPhoto(photo, mask, p);
        benchmark::DoNotOptimize(r.picture.constBits());
    }
}
BENCHMARK(BM_MaskPreview24MP)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AccentPreview24MP(benchmark::State &state)
{
    const QImage photo = photo24();
    decoration::AccentParams p;
    p.kind = int(state.range(0));
    p.mode = decoration::AccentMode(state.range(1));
    for (auto _ : state) {
        const decoration::AccentResult r = decoration::accentuate(photo, p);
        benchmark::DoNotOptimize(r.picture.constBits());
    }
}
// Moderate lightening with the outline, the blur kind, sepia with the feathered band.
BENCHMARK(BM_AccentPreview24MP)->Args({0, 1})->Args({3, 1})->Args({4, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BorderPreview24MP(benchmark::State &state)
{
    const QImage photo = photo24();
    decoration::BorderParams p;
    p.shadow = decoration::BorderShadow(state.range(0));
    p.useTexture = state.range(1) != 0;
    p.blurTexture = state.range(1) == 2;
    p.outline = true;
    if (p.useTexture) {
        p.texture = QImage(256, 256, QImage::Format_RGB888);
        p.texture.fill(QColor(180, 150, 110));
    }
    for (auto _ : state) {
        const decoration::BorderResult r = decoration::addBorders(photo, p);
        benchmark::DoNotOptimize(r.picture.constBits());
    }
}
// Solid without shadow, solid with the right shadow, tiled with the full shadow, tiled and blurred.
BENCHMARK(BM_BorderPreview24MP)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
