// Mosaic and frame generator timings on a generated 24-megapixel photo (6000 × 4000).
// The mosaic should stay a few passes over the picture; the frame's border is built at
// tile resolution, so its cost is the composition of the result, not the corners.
#include "decoration/FrameGenerator.h"
#include "editing/Mosaic.h"

#include "BenchPictures.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kW = bench::kPhotoW;
constexpr int kH = bench::kPhotoH;
using bench::photo24;

QImage tile(int side)
{
    QImage t(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t.setPixel(x, y, qRgb(120 + (x * 7 + y * 3) % 60, 80 + y, 40));
    return t;
}

// Arguments: form (0 hexagon, 1 square, 2 diamond), "Элементы" (1..50), smoothing.
void BM_Mosaic24Megapixels(benchmark::State &state)
{
    const editing::MosaicForm &form = editing::kMosaicForms[std::size_t(state.range(0))];
    const int cells = editing::mosaicCellCount(kW, kH, int(state.range(1)));
    const bool smoothing = state.range(2) != 0;
    const QImage &photo = photo24();
    for (auto _ : state) {
        QImage img = photo;
        editing::MakeMosaic(img, cells, form.angle, smoothing, 1, form.shape);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(form.name);
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_Mosaic24Megapixels)
    ->Args({0, 25, 1})
    ->Args({1, 25, 1})
    ->Args({2, 25, 1})
    ->Args({0, 25, 0})
    ->Args({0, 50, 1})
    ->Args({0, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: tile side, thickness percent, keep proportions, inner shadow.
void BM_Frame24Megapixels(benchmark::State &state)
{
    const QImage t = tile(int(state.range(0)));
    const decoration::FrameSettings s{int(state.range(1)), state.range(2) != 0, state.range(3) != 0};
    const QImage &photo = photo24();
    for (auto _ : state) {
        const decoration::FrameResult r = decoration::GenerateFrame(photo, t, s);
        benchmark::DoNotOptimize(r.picture.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_Frame24Megapixels)
    ->Args({64, 7, 0, 0})
    ->Args({64, 10, 1, 0})
    ->Args({64, 7, 0, 1})
    ->Args({400, 7, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The border picture alone: grows with the tile and the frame's proportions, not the photo.
void BM_FrameBorder(benchmark::State &state)
{
    const QImage t = tile(int(state.range(0)));
    const decoration::FrameGeometry g = decoration::frameGeometry(QSize(kW, kH), t.width(), 7, false);
    for (auto _ : state) {
        const QImage f = decoration::buildFrameBorder(t, g.Fw, g.Fh);
        benchmark::DoNotOptimize(f.constBits());
    }
}
BENCHMARK(BM_FrameBorder)->Arg(64)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
