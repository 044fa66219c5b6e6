#include "GaussianBlur.h"

#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace text {

void MakeGaussianKernel(GaussianKernel &kernel, double radius, double maxData, double granularity)
{
    if (!(radius > 0)) {
        std::fill(std::begin(kernel.Weights), std::end(kernel.Weights), 0.0f);
        kernel.Weights[kMaxKernelSize] = 1.0f;
        kernel.Size = 1;
        return;
    }
    for (int j = -kMaxKernelSize; j <= kMaxKernelSize; ++j) {
        const double t = j / radius;
        kernel.Weights[j + kMaxKernelSize] = static_cast<float>(std::exp(-t * t / 2));
    }
    double sum = 0;
    for (const float w : kernel.Weights)
        sum += w;
    for (float &w : kernel.Weights)
        w = static_cast<float>(w / sum);

    // Drop outer pairs while what is dropped stays below half a data step; the
    // pair that crosses the threshold goes too.
    int size = kMaxKernelSize;
    const double threshold = granularity / (2 * maxData);
    double tail = 0;
    while (tail < threshold && size > 1) {
        tail += 2 * kernel.weight(size);
        --size;
    }
    kernel.Size = size;

    sum = 0;
    for (int j = -size; j <= size; ++j)
        sum += kernel.weight(j);
    for (int j = -size; j <= size; ++j)
        kernel.Weights[j + kMaxKernelSize] = static_cast<float>(kernel.weight(j) / sum);
}

namespace {

// Sums are kept per pixel in the order of the taps, w(-Size) first, exactly as a
// plain loop over one pixel would add them; the passes below only change which
// pixels are summed side by side, never the order of the additions of one pixel.

inline std::uint32_t toChannel(double s)
{
    if (s < 0)
        return 0;
    if (s >= 255)
        return 255;
    return static_cast<std::uint32_t>(s); // truncation
}

inline QRgb packPixel(double r, double g, double b)
{
    return 0xFF000000u | (toChannel(r) << 16) | (toChannel(g) << 8) | toChannel(b);
}

constexpr int kRowChunk = 256;  // output pixels summed together in the row pass
constexpr int kColumnBlock = 16; // columns done together: one cache line of pixels

struct RowPass {
    const double *taps; // 2S + 1 weights, w(-S) first
    int size;           // S

    // Blurs rows [y0, y1) of the picture in place.
    void run(uchar *bits, qsizetype stride, int width, int y0, int y1) const
    {
        const int S = size, padded = width + 2 * S;
        std::vector<double> red(padded), green(padded), blue(padded);
        std::vector<double> accR(kRowChunk), accG(kRowChunk), accB(kRowChunk);
        for (int y = y0; y < y1; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(bits + y * stride);
            // padded[k] holds p[clamp(k - S)]
            for (int k = 0; k < padded; ++k) {
                const QRgb p = line[std::clamp(k - S, 0, width - 1)];
                red[k] = qRed(p);
                green[k] = qGreen(p);
                blue[k] = qBlue(p);
            }
            for (int i0 = 0; i0 < width; i0 += kRowChunk) {
                const int n = std::min(kRowChunk, width - i0);
                std::fill_n(accR.data(), n, 0.0);
                std::fill_n(accG.data(), n, 0.0);
                std::fill_n(accB.data(), n, 0.0);
                for (int t = 0; t <= 2 * S; ++t) {
                    // tap j = t - S reads p[i - j] = padded[i + 2S - t]
                    const double w = taps[t];
                    const int off = i0 + 2 * S - t;
                    const double *r = red.data() + off, *g = green.data() + off, *b = blue.data() + off;
                    double *ar = accR.data(), *ag = accG.data(), *ab = accB.data();
                    for (int i = 0; i < n; ++i) {
                        ar[i] += w * r[i];
                        ag[i] += w * g[i];
                        ab[i] += w * b[i];
                    }
                }
                for (int i = 0; i < n; ++i)
                    line[i0 + i] = packPixel(accR[i], accG[i], accB[i]);
            }
        }
    }
};

struct ColumnPass {
    const double *taps;
    int size;

    // Blurs the columns of blocks [b0, b1) (kColumnBlock columns each) in place.
    void run(uchar *bits, qsizetype stride, int width, int height, int b0, int b1) const
    {
        constexpr int L = kColumnBlock;
        const int S = size, padded = height + 2 * S;
        // One padded row of the block: L reds, L greens, L blues.
        std::vector<double> buf(std::size_t(padded) * 3 * L, 0.0);
        for (int block = b0; block < b1; ++block) {
            const int x0 = block * L, lanes = std::min(L, width - x0);
            for (int k = 0; k < padded; ++k) {
                const QRgb *src = reinterpret_cast<const QRgb *>(bits + std::clamp(k - S, 0, height - 1) * stride) + x0;
                double *row = buf.data() + std::size_t(k) * 3 * L;
                for (int c = 0; c < lanes; ++c) {
                    row[c] = qRed(src[c]);
                    row[L + c] = qGreen(src[c]);
                    row[2 * L + c] = qBlue(src[c]);
                }
            }
            for (int y = 0; y < height; ++y) {
                double acc[3 * L] = {};
                for (int t = 0; t <= 2 * S; ++t) {
                    const double w = taps[t];
                    const double *row = buf.data() + std::size_t(y + 2 * S - t) * 3 * L;
                    for (int c = 0; c < 3 * L; ++c)
                        acc[c] += w * row[c];
                }
                QRgb *dst = reinterpret_cast<QRgb *>(bits + y * stride) + x0;
                for (int c = 0; c < lanes; ++c)
                    dst[c] = packPixel(acc[c], acc[L + c], acc[2 * L + c]);
            }
        }
    }
};

// Below this many pixels per task the threads cost more than they save.
constexpr int kPixelsPerTask = 1 << 15;

} // namespace

void GaussianBlur(QImage &bitmap, double radius)
{
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return;
    const QImage::Format f = bitmap.format();
    if (f != QImage::Format_ARGB32 && f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied)
        bitmap.convertTo(QImage::Format_ARGB32);

    GaussianKernel kernel;
    MakeGaussianKernel(kernel, radius, 255, 1);
    const int S = kernel.Size;
    std::vector<double> taps(2 * S + 1);
    for (int j = -S; j <= S; ++j)
        taps[j + S] = kernel.weight(j);

    const int width = bitmap.width(), height = bitmap.height();
    uchar *bits = bitmap.bits();
    const qsizetype stride = bitmap.bytesPerLine();

    const RowPass rows{taps.data(), S};
    platform::parallelRows(
        height, [&](int y0, int y1) { rows.run(bits, stride, width, y0, y1); },
        std::max(1, kPixelsPerTask / width));

    const ColumnPass columns{taps.data(), S};
    const int blocks = (width + kColumnBlock - 1) / kColumnBlock;
    platform::parallelRows(
        blocks, [&](int b0, int b1) { columns.run(bits, stride, width, height, b0, b1); },
        std::max(1, kPixelsPerTask / (kColumnBlock * height)));
}

} // namespace text
