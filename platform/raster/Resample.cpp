#include "Resample.h"

#include "Parallel.h"
#include "PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::raster {

namespace {

enum class Kernel { Box, Triangle, CatmullRom, Mitchell, Hermite, Bell, BSpline };

double kernelRadius(Kernel k)
{
    switch (k) {
    case Kernel::Box:
        return 0.5;
    case Kernel::Triangle:
    case Kernel::Hermite:
        return 1.0;
    case Kernel::Bell:
        return 1.5;
    default:
        return 2.0;
    }
}

double kernelValue(Kernel k, double x)
{
    x = std::abs(x);
    switch (k) {
    case Kernel::Box:
        return x < 0.5 ? 1.0 : (x == 0.5 ? 0.5 : 0.0);
    case Kernel::Triangle:
        return x < 1.0 ? 1.0 - x : 0.0;
    case Kernel::Hermite:
        return x < 1.0 ? (2.0 * x - 3.0) * x * x + 1.0 : 0.0;
    case Kernel::Bell:
        if (x < 0.5)
            return 0.75 - x * x;
        if (x < 1.5)
            return 0.5 * (x - 1.5) * (x - 1.5);
        return 0.0;
    case Kernel::BSpline:
        if (x < 1.0)
            return (0.5 * x - 1.0) * x * x + 2.0 / 3.0;
        if (x < 2.0) {
            const double t = 2.0 - x;
            return t * t * t / 6.0;
        }
        return 0.0;
    case Kernel::CatmullRom: {
        constexpr double a = -0.5;
        if (x < 1.0)
            return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
        if (x < 2.0)
            return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
        return 0.0;
    }
    case Kernel::Mitchell: {
        constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
        if (x < 1.0)
            return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6.0;
        if (x < 2.0)
            return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x + (8 * B + 24 * C))
                   / 6.0;
        return 0.0;
    }
    }
    return 0.0;
}

constexpr int kShift = 14;
constexpr int kOne = 1 << kShift;

// For every output index: the first source index and the weights of a run of
// consecutive source pixels, summing to exactly kOne.
struct TapTable {
    int taps = 0;                // weights per output index (padded with zeros)
    std::vector<int> start;      // first source index
    std::vector<std::int16_t> w; // out × taps
};

TapTable makeTable(int inN, int outN, Kernel kernel)
{
    TapTable t;
    const double scale = double(inN) / outN;
    const double widen = std::max(1.0, scale);
    const double support = kernelRadius(kernel) * widen;
    t.taps = std::min(inN, int(std::ceil(support * 2.0)) + 1);
    t.start.resize(outN);
    t.w.assign(std::size_t(outN) * t.taps, 0);
    std::vector<double> wd(t.taps);
    for (int i = 0; i < outN; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        int lo = int(std::ceil(centre - support));
        int hi = int(std::floor(centre + support));
        // Taps outside the picture fall onto the edge pixel: keep the run inside.
        int first = std::clamp(lo, 0, inN - t.taps);
        std::fill(wd.begin(), wd.end(), 0.0);
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const double v = kernelValue(kernel, (j - centre) / widen);
            if (v == 0.0)
                continue;
            const int idx = std::clamp(std::clamp(j, 0, inN - 1) - first, 0, t.taps - 1);
            wd[idx] += v;
            sum += v;
        }
        if (sum == 0.0) { // cannot happen for these kernels, but stay defined
            wd[std::clamp(int(std::lround(centre)) - first, 0, t.taps - 1)] = 1.0;
            sum = 1.0;
        }
        std::int16_t *w = &t.w[std::size_t(i) * t.taps];
        int total = 0, biggest = 0;
        for (int k = 0; k < t.taps; ++k) {
            w[k] = std::int16_t(std::lround(wd[k] / sum * kOne));
            total += w[k];
            if (std::abs(w[k]) > std::abs(w[biggest]))
                biggest = k;
        }
        w[biggest] = std::int16_t(w[biggest] + (kOne - total));
        t.start[i] = first;
    }
    return t;
}

// An axis that keeps its size: one tap of weight one (used to premultiply alpha on the way).
TapTable identityTable(int n)
{
    TapTable t;
    t.taps = 1;
    t.start.resize(n);
    for (int i = 0; i < n; ++i)
        t.start[i] = i;
    t.w.assign(n, std::int16_t(kOne));
    return t;
}

inline std::uint8_t fromFixed(int acc)
{
    return clamp8((acc + kOne / 2) >> kShift);
}

// Weights of taps 2k and 2k+1 side by side in one 32-bit word, the form the
// pair-wise multiply-add takes them in (taps padded to an even count with zero).
std::vector<std::int32_t> pairWeights(const TapTable &t, int outN)
{
    const int pairs = (t.taps + 1) / 2;
    std::vector<std::int32_t> pw(std::size_t(outN) * pairs);
    for (int i = 0; i < outN; ++i) {
        const std::int16_t *w = &t.w[std::size_t(i) * t.taps];
        for (int k = 0; k < pairs; ++k) {
            const std::uint16_t a = std::uint16_t(w[2 * k]);
            const std::uint16_t b = 2 * k + 1 < t.taps ? std::uint16_t(w[2 * k + 1]) : 0;
            pw[std::size_t(i) * pairs + k] = std::int32_t(std::uint32_t(a) | (std::uint32_t(b) << 16));
        }
    }
    return pw;
}

#if defined(__SSE2__)
// Two neighbouring pixels (C = 3 or 4 bytes each, from `p`) as 16-bit pairs
// (c of the first, c of the second) for every channel c, for _mm_madd_epi16.
template <int C>
inline __m128i pixelPair(const std::uint8_t *p)
{
    const __m128i zero = _mm_setzero_si128();
    if constexpr (C == 4) {
        const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)), zero);
        return _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
    } else {
        std::int32_t a, b;
        std::memcpy(&a, p, 4);     // r0 g0 b0 (r1)
        std::memcpy(&b, p + 3, 4); // r1 g1 b1 (r2)
        const __m128i va = _mm_unpacklo_epi8(_mm_cvtsi32_si128(a), zero);
        const __m128i vb = _mm_unpacklo_epi8(_mm_cvtsi32_si128(b), zero);
        return _mm_unpacklo_epi16(va, vb); // lane 3 holds junk times weights: never stored
    }
}
#endif

// One row along x: `s` (inW pixels of C bytes) -> `d` (t's out pixels). `pw`
// holds the pair weights (empty: the plain loop only).
// Sums are exact integers, so the pair-wise vector form gives the plain loop's bytes.
template <int C>
void horizontalRow(const std::uint8_t *s, std::uint8_t *d, int inW, int outW, const TapTable &t,
                   const std::vector<std::int32_t> &pw)
{
    const int pairs = (t.taps + 1) / 2;
    for (int x = 0; x < outW; ++x) {
        const std::uint8_t *p = s + t.start[x] * C;
#if defined(__SSE2__)
        // Pair loads read up to one pixel past the run (and one byte
        // more for 3 bytes a pixel): only while that stays in the row.
        if ((C == 3 || C == 4) && !pw.empty() && t.start[x] + 2 * pairs < inW) {
            const std::int32_t *w = &pw[std::size_t(x) * pairs];
            __m128i acc = _mm_set1_epi32(kOne / 2);
            for (int k = 0; k < pairs; ++k, p += 2 * C)
                acc = _mm_add_epi32(acc, _mm_madd_epi16(pixelPair<C>(p), _mm_set1_epi32(w[k])));
            acc = _mm_srai_epi32(acc, kShift);
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(acc, acc), acc);
            const std::int32_t bytes = _mm_cvtsi128_si32(packed);
            std::memcpy(d + x * C, &bytes, C);
            continue;
        }
#endif
        const std::int16_t *w = &t.w[std::size_t(x) * t.taps];
        int acc[C] = {};
        for (int k = 0; k < t.taps; ++k, p += C)
            for (int c = 0; c < C; ++c)
                acc[c] += p[c] * w[k];
        for (int c = 0; c < C; ++c)
            d[x * C + c] = fromFixed(acc[c]);
    }
}

std::vector<std::int32_t> horizontalPairs(const TapTable &t, int outW, int bytesPerPixel)
{
#if defined(__SSE2__)
    if (bytesPerPixel == 3 || bytesPerPixel == 4)
        return pairWeights(t, outW);
#endif
    (void)t;
    (void)outW;
    (void)bytesPerPixel;
    return {};
}

// Along rows: src w×h -> dst outW×h, C bytes per pixel. With `premultiply`
// (ARGB32, alpha in byte 3 as on little-endian machines) each source row is premultiplied into a scratch row first.
template <int C>
void horizontalPass(const QImage &src, QImage &dst, const TapTable &t, bool premultiply)
{
    const int outW = dst.width(), inW = src.width();
    const std::uint8_t *sBits = src.constBits();
    std::uint8_t *dBits = dst.bits();
    const std::ptrdiff_t sBpl = src.bytesPerLine(), dBpl = dst.bytesPerLine();
    const std::vector<std::int32_t> pw = horizontalPairs(t, outW, C);
    parallelRows(src.height(), [&](int y0, int y1) {
        std::vector<std::uint8_t> scratch(premultiply ? std::size_t(inW) * C : 0);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t *s = sBits + y * sBpl;
            if (premultiply) {
                for (int x = 0; x < inW; ++x) {
                    const std::uint8_t *p = s + x * 4;
                    std::uint8_t *q = scratch.data() + x * 4;
                    const unsigned a = p[3];
                    q[0] = std::uint8_t(div255(p[0] * a));
                    q[1] = std::uint8_t(div255(p[1] * a));
                    q[2] = std::uint8_t(div255(p[2] * a));
                    q[3] = std::uint8_t(a);
                }
                s = scratch.data();
            }
            horizontalRow<C>(s, dBits + y * dBpl, inW, outW, t, pw);
        }
    });
}

// One output row along y: `d` (bytes long) from the taps' source rows `rows[k]`.
// `acc` is scratch of `bytes` ints.
void verticalRow(const std::uint8_t *const *rows, std::uint8_t *d, int bytes, const TapTable &t, int y,
                 const std::vector<std::int32_t> &pw, std::vector<int> &acc)
{
    int i0 = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, two source rows per multiply-add, the sums kept
    // in registers over all taps.
    const int pairs = (t.taps + 1) / 2;
    const std::int32_t *w = &pw[std::size_t(y) * pairs];
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(kOne / 2);
    for (; i0 + 16 <= bytes; i0 += 16) {
        __m128i a0 = half, a1 = half, a2 = half, a3 = half;
        for (int k = 0; k < pairs; ++k) {
            const __m128i wk = _mm_set1_epi32(w[k]);
            const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[2 * k] + i0));
            // The pad tap of an odd count has weight zero: its row is the last one again.
            const __m128i r1 =
                2 * k + 1 < t.taps ? _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[2 * k + 1] + i0)) : r0;
            const __m128i lo0 = _mm_unpacklo_epi8(r0, zero), hi0 = _mm_unpackhi_epi8(r0, zero);
            const __m128i lo1 = _mm_unpacklo_epi8(r1, zero), hi1 = _mm_unpackhi_epi8(r1, zero);
            a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi16(lo0, lo1), wk));
            a1 = _mm_add_epi32(a1, _mm_madd_epi16(_mm_unpackhi_epi16(lo0, lo1), wk));
            a2 = _mm_add_epi32(a2, _mm_madd_epi16(_mm_unpacklo_epi16(hi0, hi1), wk));
            a3 = _mm_add_epi32(a3, _mm_madd_epi16(_mm_unpackhi_epi16(hi0, hi1), wk));
        }
        a0 = _mm_srai_epi32(a0, kShift);
        a1 = _mm_srai_epi32(a1, kShift);
        a2 = _mm_srai_epi32(a2, kShift);
        a3 = _mm_srai_epi32(a3, kShift);
        const __m128i out = _mm_packus_epi16(_mm_packs_epi32(a0, a1), _mm_packs_epi32(a2, a3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i0), out);
    }
#else
    (void)pw;
#endif
    if (i0 < bytes) {
        std::fill(acc.begin() + i0, acc.begin() + bytes, kOne / 2);
        const std::int16_t *wt = &t.w[std::size_t(y) * t.taps];
        for (int k = 0; k < t.taps; ++k) {
            const int wk = wt[k];
            if (wk == 0)
                continue;
            const std::uint8_t *s = rows[k];
            int *a = acc.data();
            for (int i = i0; i < bytes; ++i)
                a[i] += s[i] * wk;
        }
        for (int i = i0; i < bytes; ++i)
            d[i] = clamp8(acc[i] >> kShift);
    }
}

// Along columns: src w×h -> dst w×outH (any bytes per pixel: rows are plain byte runs).
void verticalPass(const QImage &src, QImage &dst, const TapTable &t, bool unpremultiply)
{
    const int bytes = dst.width() * (dst.depth() / 8);
    const std::uint8_t *sBits = src.constBits();
    std::uint8_t *dBits = dst.bits();
    const std::ptrdiff_t sBpl = src.bytesPerLine(), dBpl = dst.bytesPerLine();
#if defined(__SSE2__)
    const std::vector<std::int32_t> pw = pairWeights(t, dst.height());
#else
    const std::vector<std::int32_t> pw;
#endif
    parallelRows(dst.height(), [&](int y0, int y1) {
        std::vector<int> acc(bytes);
        std::vector<const std::uint8_t *> rows(t.taps);
        for (int y = y0; y < y1; ++y) {
            for (int k = 0; k < t.taps; ++k)
                rows[k] = sBits + std::ptrdiff_t(t.start[y] + k) * sBpl;
            std::uint8_t *d = dBits + y * dBpl;
            verticalRow(rows.data(), d, bytes, t, y, pw, acc);
            if (unpremultiply) {
                for (int i = 0; i < bytes; i += 4) {
                    const unsigned a = d[i + 3];
                    if (a == 0) {
                        d[i] = d[i + 1] = d[i + 2] = 0;
                    } else if (a < 255) {
                        for (int c = 0; c < 3; ++c)
                            d[i + c] = std::uint8_t(std::min(255u, (d[i + c] * 255u + a / 2) / a));
                    }
                }
            }
        }
    });
}

void unpremultiplyInPlace(QImage &img)
{
    const int w = img.width();
    std::uint8_t *bits = img.bits();
    const std::ptrdiff_t bpl = img.bytesPerLine();
    parallelRows(img.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t *d = bits + y * bpl;
            for (int x = 0; x < w; ++x, d += 4) {
                const unsigned a = d[3];
                if (a == 0)
                    d[0] = d[1] = d[2] = 0;
                else if (a < 255)
                    for (int c = 0; c < 3; ++c)
                        d[c] = std::uint8_t(std::min(255u, (d[c] * 255u + a / 2) / a));
            }
        }
    });
}

QImage toResampleFormat(const QImage &img)
{
    switch (img.format()) {
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_Grayscale8:
        return img;
    default:
        return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    }
}

void runHorizontal(const QImage &src, QImage &dst, const TapTable &t, bool premultiply)
{
    switch (src.depth()) {
    case 8:
        horizontalPass<1>(src, dst, t, false);
        break;
    case 24:
        horizontalPass<3>(src, dst, t, false);
        break;
    default:
        horizontalPass<4>(src, dst, t, premultiply);
        break;
    }
}

// Whether rows go first: the order with less work (ties go to rows).
bool rowsFirst(int w, int h, int width, int height, const TapTable &tx, const TapTable &ty)
{
    const double rows = double(h) * width * tx.taps + double(height) * width * ty.taps;
    const double cols = double(height) * w * ty.taps + double(height) * width * tx.taps;
    return rows <= cols;
}

Kernel kernelOf(ResampleFilter filter)
{
    switch (filter) {
    case ResampleFilter::Bicubic:
        return Kernel::CatmullRom;
    case ResampleFilter::Mitchell:
        return Kernel::Mitchell;
    case ResampleFilter::Hermite:
        return Kernel::Hermite;
    case ResampleFilter::Bell:
        return Kernel::Bell;
    case ResampleFilter::BSpline:
        return Kernel::BSpline;
    default:
        return Kernel::Triangle;
    }
}

// Two separable passes; `kx`/`ky` are the kernels along x and y.
QImage resampleKernels(const QImage &picture, int width, int height, Kernel kx, Kernel ky)
{
    const QImage src = toResampleFormat(picture);
    if (src.isNull() || width <= 0 || height <= 0)
        return {};
    const int w = src.width(), h = src.height();
    if (w == width && h == height)
        return src.copy();
    const bool alpha = src.format() == QImage::Format_ARGB32;
    const bool doX = w != width, doY = h != height;
    if (doX && !doY) {
        QImage dst(width, h, src.format());
        if (dst.isNull()) // out of memory
            return {};
        runHorizontal(src, dst, makeTable(w, width, kx), alpha);
        if (alpha)
            unpremultiplyInPlace(dst);
        return dst;
    }
    if (doY && !doX && !alpha) {
        QImage dst(width, height, src.format());
        if (dst.isNull())
            return {};
        verticalPass(src, dst, makeTable(h, height, ky), false);
        return dst;
    }
    const TapTable tx = doX ? makeTable(w, width, kx) : identityTable(w);
    const TapTable ty = makeTable(h, height, ky);
    // Choose the order with less work; alpha goes rows first (premultiplied on the way).
    if (alpha || rowsFirst(w, h, width, height, tx, ty)) {
        QImage mid(width, h, src.format());
        QImage dst(width, height, src.format());
        if (mid.isNull() || dst.isNull())
            return {};
        runHorizontal(src, mid, tx, alpha);
        verticalPass(mid, dst, ty, alpha);
        return dst;
    }
    QImage mid(w, height, src.format());
    QImage dst(width, height, src.format());
    if (mid.isNull() || dst.isNull())
        return {};
    verticalPass(src, mid, ty, false);
    runHorizontal(mid, dst, tx, false);
    return dst;
}

template <int C>
void nearestRows(const QImage &src, QImage &dst)
{
    const int w = src.width(), h = src.height(), W = dst.width(), H = dst.height();
    std::vector<int> xs(W);
    for (int x = 0; x < W; ++x)
        xs[x] = int((2LL * x + 1) * w / (2LL * W)) * C;
    const std::uint8_t *sBits = src.constBits();
    std::uint8_t *dBits = dst.bits();
    const std::ptrdiff_t sBpl = src.bytesPerLine(), dBpl = dst.bytesPerLine();
    parallelRows(H, [&](int y0, int y1) {
        int prevSy = -1;
        for (int y = y0; y < y1; ++y) {
            const int sy = int((2LL * y + 1) * h / (2LL * H));
            std::uint8_t *d = dBits + y * dBpl;
            if (sy == prevSy) { // enlarging: the row repeats
                std::memcpy(d, d - dBpl, std::size_t(W) * C);
                continue;
            }
            prevSy = sy;
            const std::uint8_t *s = sBits + sy * sBpl;
            for (int x = 0; x < W; ++x) {
                const std::uint8_t *p = s + xs[x];
                if constexpr (C == 4)
                    std::memcpy(d + x * 4, p, 4);
                else
                    for (int c = 0; c < C; ++c)
                        d[x * C + c] = p[c];
            }
        }
    });
}

QImage resampleNearest(const QImage &picture, int width, int height)
{
    const QImage src = toResampleFormat(picture);
    if (src.isNull() || width <= 0 || height <= 0)
        return {};
    if (src.size() == QSize(width, height))
        return src.copy();
    QImage dst(width, height, src.format());
    if (dst.isNull()) // out of memory
        return {};
    switch (src.depth()) {
    case 8:
        nearestRows<1>(src, dst);
        break;
    case 24:
        nearestRows<3>(src, dst);
        break;
    default:
        nearestRows<4>(src, dst);
        break;
    }
    return dst;
}

} // namespace

QImage resample(const QImage &picture, int width, int height, ResampleFilter filter)
{
    if (filter == ResampleFilter::None)
        return resampleNearest(picture, width, height);
    const Kernel k = kernelOf(filter);
    return resampleKernels(picture, width, height, k, k);
}

// --- row by row -------------------------------------------------------------------

struct StreamResampler::State {
    int inW = 0, inH = 0, outW = 0, outH = 0;
    bool nearest = false;
    std::vector<int> xs; // nearest: the source byte of every output pixel
    bool doX = false, doY = false;
    TapTable tx, ty;
    std::vector<std::int32_t> pwx, pwy;
    int capacity = 0;                  // rows of the ring
    std::vector<std::uint8_t> ring;    // source rows already resampled along x
    std::vector<std::uint8_t> outRows; // output rows of one batch
    int received = 0, emitted = 0;
};

namespace {
constexpr int kStreamChunk = 64; // source rows resampled along x together
constexpr int kStreamOut = 64;   // output rows resampled along y together
} // namespace

std::unique_ptr<StreamResampler> StreamResampler::create(int inW, int inH, int outW, int outH, ResampleFilter filter)
{
    if (filter == ResampleFilter::None)
        return createNearest(inW, inH, outW, outH);
    const Kernel k = kernelOf(filter);
    return createKernels(inW, inH, outW, outH, int(k), int(k));
}

std::unique_ptr<StreamResampler> StreamResampler::create(int inW, int inH, int outW, int outH, Resampler resampler)
{
    switch (resampler) {
    case Resampler::Nearest:
        return createNearest(inW, inH, outW, outH);
    case Resampler::Linear:
        return createKernels(inW, inH, outW, outH, int(Kernel::Triangle), int(Kernel::Triangle));
    case Resampler::Draft:
        return createKernels(inW, inH, outW, outH, int(outW < inW ? Kernel::Box : Kernel::Triangle),
                             int(outH < inH ? Kernel::Box : Kernel::Triangle));
    }
    return nullptr;
}

std::unique_ptr<StreamResampler> StreamResampler::createNearest(int inW, int inH, int outW, int outH)
{
    if (inW <= 0 || inH <= 0 || outW <= 0 || outH <= 0)
        return nullptr;
    auto st = std::make_unique<State>();
    st->nearest = true;
    st->inW = inW;
    st->inH = inH;
    st->outW = outW;
    st->outH = outH;
    st->xs.resize(outW);
    for (int x = 0; x < outW; ++x) // as resampleNearest
        st->xs[x] = int((2LL * x + 1) * inW / (2LL * outW)) * 3;
    st->outRows.resize(std::size_t(outW) * 3);
    return std::unique_ptr<StreamResampler>(new StreamResampler(std::move(st)));
}

std::unique_ptr<StreamResampler> StreamResampler::createKernels(int inW, int inH, int outW, int outH, int kx, int ky)
{
    if (inW <= 0 || inH <= 0 || outW <= 0 || outH <= 0)
        return nullptr;
    auto st = std::make_unique<State>();
    st->inW = inW;
    st->inH = inH;
    st->outW = outW;
    st->outH = outH;
    st->doX = inW != outW;
    st->doY = inH != outH;
    st->tx = st->doX ? makeTable(inW, outW, Kernel(kx)) : identityTable(inW);
    st->ty = st->doY ? makeTable(inH, outH, Kernel(ky)) : identityTable(inH);
    // Only the order the whole-picture function takes gives its bytes.
    if (st->doX && st->doY && !rowsFirst(inW, inH, outW, outH, st->tx, st->ty))
        return nullptr;
    st->pwx = horizontalPairs(st->tx, outW, 3);
#if defined(__SSE2__)
    st->pwy = pairWeights(st->ty, outH);
#endif
    st->capacity = st->ty.taps + kStreamChunk;
    st->ring.resize(std::size_t(st->capacity) * outW * 3);
    st->outRows.resize(std::size_t(kStreamOut) * outW * 3);
    return std::unique_ptr<StreamResampler>(new StreamResampler(std::move(st)));
}

StreamResampler::StreamResampler(std::unique_ptr<State> state) : m(std::move(state)) {}
StreamResampler::~StreamResampler() = default;

int StreamResampler::width() const
{
    return m->outW;
}

int StreamResampler::height() const
{
    return m->outH;
}

void StreamResampler::push(const uchar *rows, qsizetype stride, int count,
                           const std::function<void(const uchar *)> &take)
{
    State &st = *m;
    const std::size_t rowBytes = std::size_t(st.outW) * 3;
    if (st.nearest) {
        // Every output row whose source row is among these, in order.
        const int first = st.received;
        st.received += count;
        for (; st.emitted < st.outH; ++st.emitted) {
            const int sy = int((2LL * st.emitted + 1) * st.inH / (2LL * st.outH));
            if (sy >= st.received)
                break;
            const uchar *src = rows + qsizetype(sy - first) * stride;
            if (st.outW == st.inW) {
                take(src);
                continue;
            }
            uchar *d = st.outRows.data();
            for (int x = 0; x < st.outW; ++x) {
                const uchar *p = src + st.xs[x];
                d[3 * x] = p[0];
                d[3 * x + 1] = p[1];
                d[3 * x + 2] = p[2];
            }
            take(d);
        }
        return;
    }
    auto ringRow = [&](int y) { return st.ring.data() + std::size_t(y % st.capacity) * rowBytes; };
    for (int done = 0; done < count;) {
        const int n = std::min(kStreamChunk, count - done);
        const uchar *src = rows + qsizetype(done) * stride;
        const int first = st.received;
        parallelRows(
            n,
            [&](int r0, int r1) {
                for (int r = r0; r < r1; ++r) {
                    if (st.doX)
                        horizontalRow<3>(src + qsizetype(r) * stride, ringRow(first + r), st.inW, st.outW, st.tx,
                                         st.pwx);
                    else
                        std::memcpy(ringRow(first + r), src + qsizetype(r) * stride, rowBytes);
                }
            },
            8);
        st.received += n;
        done += n;
        // Every output row whose taps have all arrived, in batches.
        int ready = st.emitted;
        while (ready < st.outH && st.ty.start[ready] + st.ty.taps <= st.received)
            ++ready;
        while (st.emitted < ready) {
            const int b = std::min(kStreamOut, ready - st.emitted), y0 = st.emitted;
            parallelRows(
                b,
                [&](int i0, int i1) {
                    std::vector<int> acc(rowBytes);
                    std::vector<const std::uint8_t *> taps(st.ty.taps);
                    for (int i = i0; i < i1; ++i) {
                        const int y = y0 + i;
                        for (int k = 0; k < st.ty.taps; ++k)
                            taps[k] = ringRow(st.ty.start[y] + k);
                        verticalRow(taps.data(), st.outRows.data() + std::size_t(i) * rowBytes, int(rowBytes), st.ty, y,
                                    st.pwy, acc);
                    }
                },
                4);
            for (int i = 0; i < b; ++i)
                take(st.outRows.data() + std::size_t(i) * rowBytes);
            st.emitted += b;
        }
    }
}

QImage stretch(const QImage &picture, int width, int height, Resampler resampler)
{
    switch (resampler) {
    case Resampler::Nearest:
        return resampleNearest(picture, width, height);
    case Resampler::Linear:
        return resampleKernels(picture, width, height, Kernel::Triangle, Kernel::Triangle);
    case Resampler::Draft: {
        const Kernel kx = width < picture.width() ? Kernel::Box : Kernel::Triangle;
        const Kernel ky = height < picture.height() ? Kernel::Box : Kernel::Triangle;
        return resampleKernels(picture, width, height, kx, ky);
    }
    }
    return {};
}

namespace {
const char *const kFilterNames[] = {"bilinear", "bicubic", "mitchell", "hermite", "bell", "bspline", "none"};
const char *const kResamplerNames[] = {"nearest", "draft", "linear"};
} // namespace

QString filterName(ResampleFilter f)
{
    return QString::fromLatin1(kFilterNames[int(f)]);
}

bool parseFilter(const QString &name, ResampleFilter *out)
{
    for (int i = 0; i < 7; ++i)
        if (name == QLatin1String(kFilterNames[i])) {
            *out = ResampleFilter(i);
            return true;
        }
    return false;
}

QString resamplerName(Resampler r)
{
    return QString::fromLatin1(kResamplerNames[int(r)]);
}

bool parseResampler(const QString &name, Resampler *out)
{
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(kResamplerNames[i])) {
            *out = Resampler(i);
            return true;
        }
    return false;
}

} // namespace platform::raster
