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

} // namespace

BENCHMARK_MAIN();
