#include "GaussianBlur.h"

#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Pixels are 32-bit words (QRgb) or three bytes red, green, blue (photos): the
// same sums either way, only the loads and stores differ.
struct Pixels {
    bool rgb888;
    int bytes() const { return rgb888 ? 3 : 4; }
    void load(const uchar *p, double &r, double &g, double &b) const
    {
        if (rgb888) {
            r = p[0];
            g = p[1];
            b = p[2];
        } else {
            const QRgb q = *reinterpret_cast<const QRgb *>(p);
            r = qRed(q);
            g = qGreen(q);
            b = qBlue(q);
        }
    }
    void store(uchar *p, double r, double g, double b) const
    {
        if (rgb888) {
            p[0] = uchar(toChannel(r));
            p[1] = uchar(toChannel(g));
            p[2] = uchar(toChannel(b));
        } else {
            *reinterpret_cast<QRgb *>(p) = packPixel(r, g, b);
        }
    }
};

constexpr int kRowLanes = 8;     // output pixels of a row summed side by side (kept in registers)
constexpr int kColumnBlock = 16; // columns done together: one cache line of pixels

// The hot loops are built for AVX2 as well and picked at run time. Products and
// sums stay separate operations (no fused multiply-add), so every build gives
// the same values.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KADRION_BLUR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KADRION_BLUR_CLONES
#endif

// Four sums side by side; each lane is added in its own tap order. Loaded
// from the double buffers with memcpy: clang emits aligned moves through a
// V4 reference whatever the typedef says, and the buffers are only 8-aligned.
typedef double V4 __attribute__((vector_size(32), aligned(8)));

inline V4 at(const double *p)
{
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Blurs rows [y0, y1) of the picture in place; taps holds w(-S) … w(S).
KADRION_BLUR_CLONES
void blurRows(uchar *bits, qsizetype stride, int width, const double *taps, int S, int y0, int y1, Pixels px)
{
    constexpr int L = kRowLanes;
    const int padded = width + 2 * S;
    const int bpp = px.bytes();
    std::vector<double> red(padded), green(padded), blue(padded);
    for (int y = y0; y < y1; ++y) {
        uchar *line = bits + y * stride;
        // padded[k] holds p[clamp(k - S)]
        for (int k = 0; k < padded; ++k)
            px.load(line + std::clamp(k - S, 0, width - 1) * bpp, red[k], green[k], blue[k]);
        int i = 0;
        for (; i + L <= width; i += L) {
            V4 ar0 = {}, ar1 = {}, ag0 = {}, ag1 = {}, ab0 = {}, ab1 = {};
            for (int t = 0; t <= 2 * S; ++t) {
                // tap j = t - S reads p[i - j] = padded[i + 2S - t]
                const double w = taps[t];
                const int off = i + 2 * S - t;
                ar0 += w * at(&red[off]);
                ar1 += w * at(&red[off + 4]);
                ag0 += w * at(&green[off]);
                ag1 += w * at(&green[off + 4]);
                ab0 += w * at(&blue[off]);
                ab1 += w * at(&blue[off + 4]);
            }
            for (int l = 0; l < 4; ++l) {
                px.store(line + (i + l) * bpp, ar0[l], ag0[l], ab0[l]);
                px.store(line + (i + 4 + l) * bpp, ar1[l], ag1[l], ab1[l]);
            }
        }
        for (; i < width; ++i) {
            double ar = 0, ag = 0, ab = 0;
            for (int t = 0; t <= 2 * S; ++t) {
                const double w = taps[t];
                const int off = i + 2 * S - t;
                ar += w * red[off];
                ag += w * green[off];
                ab += w * blue[off];
            }
            px.store(line + i * bpp, ar, ag, ab);
        }
    }
}

// Where the column pass reads and writes: picture row y of the source at
// src + (y - srcFirst) * srcStride (the rows it reads must be there), result rows
// [y0, y1) at dst + (y - y0) * dstStride. In place when both are the picture.
struct ColumnRows {
    const uchar *src;
    qsizetype srcStride;
    int srcFirst;
    uchar *dst;
    qsizetype dstStride;
    int y0, y1;
};

// Blurs the columns of blocks [b0, b1) (kColumnBlock columns each) of a picture
// `height` rows tall, for result rows [rows.y0, rows.y1).
KADRION_BLUR_CLONES
void blurColumns(const ColumnRows &rows, int width, int height, const double *taps, int S, int b0, int b1, Pixels px)
{
    const int bpp = px.bytes();
    constexpr int L = kColumnBlock;
    const int padded = rows.y1 - rows.y0 + 2 * S;
    // One padded row of the block: L reds, L greens, L blues.
    std::vector<double> buf(std::size_t(padded) * 3 * L, 0.0);
    for (int block = b0; block < b1; ++block) {
        const int x0 = block * L, lanes = std::min(L, width - x0);
        for (int k = 0; k < padded; ++k) {
            const int y = std::clamp(rows.y0 + k - S, 0, height - 1);
            const uchar *src = rows.src + (y - rows.srcFirst) * rows.srcStride + x0 * bpp;
            double *row = buf.data() + std::size_t(k) * 3 * L;
            for (int c = 0; c < lanes; ++c)
                px.load(src + c * bpp, row[c], row[L + c], row[2 * L + c]);
        }
        for (int y = 0; y < rows.y1 - rows.y0; ++y) {
            constexpr int N = 3 * L / 4; // vectors per padded row
            V4 acc[N] = {};
            for (int t = 0; t <= 2 * S; ++t) {
                const double w = taps[t];
                const double *row = buf.data() + std::size_t(y + 2 * S - t) * 3 * L;
                for (int v = 0; v < N; ++v)
                    acc[v] += w * at(row + 4 * v);
            }
            double sums[3 * L];
            std::memcpy(sums, acc, sizeof sums);
            uchar *dst = rows.dst + y * rows.dstStride + x0 * bpp;
            for (int c = 0; c < lanes; ++c)
                px.store(dst + c * bpp, sums[c], sums[L + c], sums[2 * L + c]);
        }
    }
}

// Below this many pixels per task the threads cost more than they save.
constexpr int kPixelsPerTask = 1 << 18;

} // namespace

void GaussianBlur(QImage &bitmap, double radius)
{
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return;
    const QImage::Format f = bitmap.format();
    if (f != QImage::Format_ARGB32 && f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied
        && f != QImage::Format_RGB888)
        bitmap.convertTo(QImage::Format_ARGB32);
    const Pixels px{bitmap.format() == QImage::Format_RGB888};

    GaussianKernel kernel;
    MakeGaussianKernel(kernel, radius, 255, 1);
    const int S = kernel.Size;
    std::vector<double> taps(2 * S + 1);
    for (int j = -S; j <= S; ++j)
        taps[j + S] = kernel.weight(j);

    const int width = bitmap.width(), height = bitmap.height();
    uchar *bits = bitmap.bits();
    const qsizetype stride = bitmap.bytesPerLine();

    platform::parallelRows(
        height, [&](int y0, int y1) { blurRows(bits, stride, width, taps.data(), S, y0, y1, px); },
        std::max(1, kPixelsPerTask / width));

    const int blocks = (width + kColumnBlock - 1) / kColumnBlock;
    const ColumnRows inPlace{bits, stride, 0, bits, stride, 0, height};
    platform::parallelRows(
        blocks, [&](int b0, int b1) { blurColumns(inPlace, width, height, taps.data(), S, b0, b1, px); },
        std::max(1, kPixelsPerTask / (kColumnBlock * height)));
}

GaussianBlurPasses::GaussianBlurPasses(double radius)
{
    GaussianKernel kernel;
    MakeGaussianKernel(kernel, radius, 255, 1);
    m_reach = kernel.Size;
    for (int j = -m_reach; j <= m_reach; ++j)
        m_taps.push_back(kernel.weight(j));
}

void GaussianBlurPasses::blurRows(uchar *rows, qsizetype stride, int width, int count) const
{
    platform::parallelRows(
        count, [&](int y0, int y1) { text::blurRows(rows, stride, width, m_taps.data(), m_reach, y0, y1, {true}); },
        std::max(1, kPixelsPerTask / width));
}

void GaussianBlurPasses::blurColumns(const uchar *window, qsizetype stride, int windowFirst, int width, int height,
                                     int y0, int count, uchar *out, qsizetype outStride) const
{
    const ColumnRows rows{window, stride, windowFirst, out, outStride, y0, y0 + count};
    const int blocks = (width + kColumnBlock - 1) / kColumnBlock;
    platform::parallelRows(
        blocks, [&](int b0, int b1) { text::blurColumns(rows, width, height, m_taps.data(), m_reach, b0, b1, {true}); },
        std::max(1, kPixelsPerTask / (kColumnBlock * count)));
}

} // namespace text
