// Gaussian blur timings: a 24-megapixel photo (the peers' comparison is
// bench/blur_peers.sh) and the small boxes text shadows blur.
#include "text/GaussianBlur.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <random>

namespace {

QImage noisePicture(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = rng() | 0xFF000000u;
    }
    return img;
}

void BM_Blur24Megapixels(benchmark::State &state)
{
    QImage img = noisePicture(6000, 4000);
    const double radius = double(state.range(0));
    for (auto _ : state) {
        text::GaussianBlur(img, radius);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 6000 * 4000);
}
BENCHMARK(BM_Blur24Megapixels)->Arg(5)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlurShadowBox(benchmark::State &state)
{
    // The box of one 60-point line with outline: about 700 × 100.
    QImage img = noisePicture(712, 110);
    for (auto _ : state) {
        text::GaussianBlur(img, double(state.range(0)));
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_BlurShadowBox)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The streamed passes apart, on one band of a 6000-wide photo as the row stream
// hands them out (256 result rows and the rows around them).
void BM_PassesRows(benchmark::State &state)
{
    const text::GaussianBlurPasses passes(double(state.range(0)));
    const int count = 256 + 2 * passes.reach();
    QImage band = noisePicture(6000, count).convertToFormat(QImage::Format_RGB888);
    for (auto _ : state) {
        passes.blurRows(band.bits(), band.bytesPerLine(), 6000, count);
        benchmark::DoNotOptimize(band.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 6000 * count);
}
BENCHMARK(BM_PassesRows)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PassesColumns(benchmark::State &state)
{
    const text::GaussianBlurPasses passes(double(state.range(0)));
    const int reach = passes.reach(), height = 4000;
    const QImage window = noisePicture(6000, 256 + 2 * reach).convertToFormat(QImage::Format_RGB888);
    QImage out(6000, 256, QImage::Format_RGB888);
    for (auto _ : state) {
        passes.blurColumns(window.constBits(), window.bytesPerLine(), 1000 - reach, 6000, height, 1000, 256, out.bits(),
                           out.bytesPerLine());
        benchmark::DoNotOptimize(out.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 6000 * 256);
}
BENCHMARK(BM_PassesColumns)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
