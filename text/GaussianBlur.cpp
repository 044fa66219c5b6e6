#include "GaussianBlur.h"

#include "platform/raster/Parallel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h> // makes the fused multiply-add builtin known
#endif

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
// Only where no sum can round (sumsExact) are the taps fused, with the same results.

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
    // Channels already clamped to 0..255.
    void storeChannels(uchar *p, std::uint32_t r, std::uint32_t g, std::uint32_t b) const
    {
        if (rgb888) {
            p[0] = uchar(r);
            p[1] = uchar(g);
            p[2] = uchar(b);
        } else {
            *reinterpret_cast<QRgb *>(p) = 0xFF000000u | (r << 16) | (g << 8) | b;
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

constexpr int kColumnBlock = 16; // columns done together: one cache line of pixels

// The hot loops are built for AVX2 as well and picked at run time. In the
// ordered passes products and sums stay separate operations (no fused
// multiply-add), so every build gives the same values.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KADRION_BLUR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KADRION_BLUR_CLONES
#endif
// The helpers of the hot loops, lambdas too, are built inside each clone.
#define KADRION_INLINE __attribute__((always_inline))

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

typedef int I4 __attribute__((vector_size(16)));

// toChannel on four sums at once, without a branch: the same clamps and truncation.
inline I4 toChannels(V4 s)
{
    const V4 low = {0, 0, 0, 0}, high = {255, 255, 255, 255};
    s = s < low ? low : s;
    s = s > high ? high : s;
    return __builtin_convertvector(s, I4);
}

// Four samples side by side at 32-byte alignment, so the tap loops never load
// across a cache line.
struct alignas(32) Quad {
    double v[4];
};

// The taps in their own order: run<K> makes K consecutive outputs of one run of
// samples s[p] = s + p × step (four lanes each), acc[k] = Σ taps[t] × s[k + 2S − t]
// added for t = 0 … 2S exactly as the plain loop adds them. The window slot
// (p − 2S) mod K holds sample position p, so every sample is loaded once for all
// K outputs.
struct OrderedSums {
    static constexpr int kRun = 6; // 2 × 6 vectors stay in the 16 registers

    template <int K, int R>
    KADRION_INLINE static void step(V4 (&win)[K], V4 (&acc)[K], const double *s, std::ptrdiff_t step,
                                    const double *taps, int S, int t)
    {
        win[(K - R) % K] = at(s + std::ptrdiff_t(2 * S - t) * step);
        const double w = taps[t];
        for (int k = 0; k < K; ++k)
            acc[k] += w * win[(k - R + K) % K];
    }

    template <int K, int R = 0>
    KADRION_INLINE static void tail(V4 (&win)[K], V4 (&acc)[K], const double *s, std::ptrdiff_t step,
                                    const double *taps, int S, int t)
    {
        if constexpr (R < K) {
            if (t + R <= 2 * S) {
                OrderedSums::step<K, R>(win, acc, s, step, taps, S, t + R);
                tail<K, R + 1>(win, acc, s, step, taps, S, t);
            }
        }
    }

    template <int K>
    KADRION_INLINE static void run(const double *s, std::ptrdiff_t step, const double *taps, int S, V4 (&acc)[K])
    {
        V4 win[K];
        for (int k = 1; k < K; ++k)
            win[k] = at(s + std::ptrdiff_t(2 * S + k) * step);
        for (int k = 0; k < K; ++k)
            acc[k] = V4{0, 0, 0, 0};
        int t = 0;
        for (; t + K <= 2 * S + 1; t += K)
            [&]<int... R>(std::integer_sequence<int, R...>) KADRION_INLINE
            {
                (OrderedSums::step<K, R>(win, acc, s, step, taps, S, t + R), ...);
            }
        (std::make_integer_sequence<int, K>{});
        tail<K>(win, acc, s, step, taps, S, t);
    }
};

// Calls fn(first, run) over [0, n) in runs of kRun, the last one moved back to
// end at n (its outputs made twice, the same values); single outputs when n < kRun.
template <int kRun, typename Fn>
KADRION_INLINE inline void forRuns(int n, Fn &&fn)
{
    if (n < kRun) {
        for (int i = 0; i < n; ++i)
            fn(i, std::integral_constant<int, 1>{});
        return;
    }
    for (int i = 0;; i += kRun) {
        const int first = std::min(i, n - kRun);
        fn(first, std::integral_constant<int, kRun>{});
        if (first == n - kRun)
            return;
    }
}

constexpr int kRowGroup = 4; // rows blurred together, one to a lane

// Rows [y0, y1) of the picture in place; taps holds w(-S) … w(S). Rows go four at
// a time, each in its own lane, so a sample vector is one padded column. A row is
// done a piece of columns at a time, the piece's samples kept in the near cache.
template <class Sums>
KADRION_INLINE inline void rowPass(uchar *bits, qsizetype stride, int width, const double *taps, int S, int y0, int y1,
                                   Pixels px)
{
    const int bpp = px.bytes();
    const int piece = std::min(width, std::max(256, 4 * S));
    const int padded = piece + 2 * S;
    // padded position k of channel c at lanes[c * padded + k]: p[clamp(x0 + k - S)] of each row
    std::vector<Quad> lanes(std::size_t(3) * padded);
    Quad *red = lanes.data(), *green = red + padded, *blue = green + padded;
    const Quad *channel[3] = {red, green, blue};
    for (int y = y0; y < y1; y += kRowGroup) {
        const int n = std::min(kRowGroup, y1 - y);
        uchar *line[kRowGroup];
        for (int r = 0; r < kRowGroup; ++r)
            line[r] = bits + (y + std::min(r, n - 1)) * stride; // a short group repeats its last row
        for (int x0 = 0; x0 < width; x0 += piece) {
            const int count = std::min(piece, width - x0);
            // The row is blurred in place: the samples left of this piece are the
            // previous piece's last ones, kept from before it was written.
            const int from = x0 == 0 ? 0 : 2 * S;
            if (x0 > 0)
                for (Quad *c : {red, green, blue})
                    std::copy(c + piece, c + piece + 2 * S, c);
            // positions below `before` repeat pixel 0, below `after` are pixels x0 − S + k, the rest the last pixel
            const int before = std::max(0, S - x0), after = std::min(count + 2 * S, S + width - x0);
            for (int r = 0; r < kRowGroup; ++r) {
                const uchar *p = line[r] + (x0 - S) * bpp;
                double cr, cg, cb;
                px.load(line[r], cr, cg, cb);
                for (int k = from; k < before; ++k) {
                    red[k].v[r] = cr;
                    green[k].v[r] = cg;
                    blue[k].v[r] = cb;
                }
                if (px.rgb888) {
                    for (int k = std::max(from, before); k < after; ++k) {
                        red[k].v[r] = p[3 * k];
                        green[k].v[r] = p[3 * k + 1];
                        blue[k].v[r] = p[3 * k + 2];
                    }
                } else {
                    for (int k = std::max(from, before); k < after; ++k)
                        px.load(p + 4 * k, red[k].v[r], green[k].v[r], blue[k].v[r]);
                }
                px.load(line[r] + (width - 1) * bpp, cr, cg, cb);
                for (int k = std::max(from, after); k < count + 2 * S; ++k) {
                    red[k].v[r] = cr;
                    green[k].v[r] = cg;
                    blue[k].v[r] = cb;
                }
            }
            forRuns<Sums::kRun>(count, [&](int x, auto run) KADRION_INLINE {
                constexpr int K = decltype(run)::value;
                I4 out[3][K];
                for (int c = 0; c < 3; ++c) {
                    V4 acc[K];
                    Sums::template run<K>(channel[c][x].v, 4, taps, S, acc);
                    for (int k = 0; k < K; ++k)
                        out[c][k] = toChannels(acc[k]);
                }
                for (int r = 0; r < n; ++r)
                    for (int k = 0; k < K; ++k)
                        px.storeChannels(line[r] + (x0 + x + k) * bpp, out[0][k][r], out[1][k][r], out[2][k][r]);
            });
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

// The columns of blocks [b0, b1) (kColumnBlock columns each) of a picture
// `height` rows tall, for result rows [rows.y0, rows.y1).
template <class Sums>
KADRION_INLINE inline void columnPass(const ColumnRows &rows, int width, int height, const double *taps, int S, int b0,
                                      int b1, Pixels px)
{
    const int bpp = px.bytes();
    constexpr int L = kColumnBlock;
    constexpr int N = 3 * L / 4; // vectors per padded row
    const int count = rows.y1 - rows.y0;
    const int padded = count + 2 * S;
    // One padded row of the block: L reds, L greens, L blues.
    std::vector<Quad> buf(std::size_t(padded) * N, Quad{});
    for (int block = b0; block < b1; ++block) {
        const int x0 = block * L, lanes = std::min(L, width - x0);
        for (int k = 0; k < padded; ++k) {
            const int y = std::clamp(rows.y0 + k - S, 0, height - 1);
            const uchar *src = rows.src + (y - rows.srcFirst) * rows.srcStride + x0 * bpp;
            double *row = buf[std::size_t(k) * N].v;
            for (int c = 0; c < lanes; ++c)
                px.load(src + c * bpp, row[c], row[L + c], row[2 * L + c]);
        }
        forRuns<Sums::kRun>(count, [&](int y, auto run) KADRION_INLINE {
            constexpr int K = decltype(run)::value;
            I4 channels[K][N];
            for (int v = 0; v < N; ++v) {
                V4 acc[K];
                Sums::template run<K>(buf[std::size_t(y) * N + v].v, 4 * N, taps, S, acc);
                for (int k = 0; k < K; ++k)
                    channels[k][v] = toChannels(acc[k]);
            }
            for (int k = 0; k < K; ++k) {
                const auto channel = [&](int i) { return std::uint32_t(channels[k][i / 4][i % 4]); };
                uchar *dst = rows.dst + (y + k) * rows.dstStride + x0 * bpp;
                for (int c = 0; c < lanes; ++c)
                    px.storeChannels(dst + c * bpp, channel(c), channel(L + c), channel(2 * L + c));
            }
        });
    }
}

KADRION_BLUR_CLONES
void blurRows(uchar *bits, qsizetype stride, int width, const double *taps, int S, int y0, int y1, Pixels px)
{
    rowPass<OrderedSums>(bits, stride, width, taps, S, y0, y1, px);
}

KADRION_BLUR_CLONES
void blurColumns(const ColumnRows &rows, int width, int height, const double *taps, int S, int b0, int b1, Pixels px)
{
    columnPass<OrderedSums>(rows, width, height, taps, S, b0, b1, px);
}

// When no sum of the blur can round, the order of the additions makes no
// difference and a tap may be fused with its mirror and with the addition:
// w(j) × (p[i − j] + p[i + j]) in one fused multiply-add gives the same bytes in
// half the steps. That holds when every tap is a whole multiple of 2^−q and
// 255 × Σ taps stays below 2^(53 − q): every partial sum is then a multiple of
// 2^−q that a double holds exactly. The kernel is symmetric and positive.
bool sumsExact(const double *taps, int S)
{
    int q = 0;
    double sum = 0;
    for (int t = 0; t <= 2 * S; ++t) {
        const double w = taps[t];
        if (!(w >= 0) || !std::isfinite(w) || w != taps[2 * S - t])
            return false;
        sum += w;
        if (w == 0)
            continue;
        int e;
        const double m = std::frexp(w, &e); // w = m × 2^e, m in [0.5, 1)
        const auto bits = static_cast<std::uint64_t>(std::ldexp(m, 53));
        q = std::max(q, 53 - e - std::countr_zero(bits));
    }
    return q < 53 && 2 * 255 * sum < std::ldexp(1.0, 53 - q); // twice over, for the rounding of `sum`
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KADRION_FUSED_SUMS 1

// The taps in any order (only for sumsExact kernels): the centre tap, then the
// mirrored pairs fused, even and odd pairs into their own sums so that the fused
// multiply-adds of one output do not wait on each other. K outputs share their
// left and right windows: slot (p − S) mod K holds sample position p.
// Only ever built inlined into the passes made for processors with the instruction.
KADRION_INLINE inline V4 fusedMulAdd(V4 a, V4 b, V4 c)
{
    return __builtin_ia32_vfmaddpd256(a, b, c);
}

struct FusedSums {
    static constexpr int kRun = 3; // 4 × 3 vectors and the pair in the 16 registers

    template <int K, int R>
    KADRION_INLINE static void step(V4 (&left)[K], V4 (&right)[K], V4 (&even)[K], V4 (&odd)[K], const double *s,
                                    std::ptrdiff_t step, const double *taps, int S, int j)
    {
        left[(2 * K - R % K) % K] = at(s + std::ptrdiff_t(S - j) * step);
        right[(R + K - 1) % K] = at(s + std::ptrdiff_t(S + j + K - 1) * step);
        const double w = taps[S + j];
        const V4 wv = {w, w, w, w};
        for (int k = 0; k < K; ++k) {
            const V4 pair = left[(k - R % K + K) % K] + right[(k + R) % K];
            V4 &acc = R % 2 ? odd[k] : even[k];
            acc = fusedMulAdd(wv, pair, acc);
        }
    }

    template <int K>
    KADRION_INLINE static void run(const double *s, std::ptrdiff_t step, const double *taps, int S, V4 (&acc)[K])
    {
        V4 left[K], right[K], even[K], odd[K];
        const double w0 = taps[S];
        for (int k = 0; k < K; ++k) {
            left[k] = right[k] = at(s + std::ptrdiff_t(S + k) * step);
            even[k] = w0 * left[k];
            odd[k] = V4{0, 0, 0, 0};
        }
        // Steps R of a block of 2K pairs: j = j0 + R, phase R mod K, parity R mod 2.
        int j0 = 0;
        for (; j0 + 2 * K - 1 <= S; j0 += 2 * K)
            [&]<int... R>(std::integer_sequence<int, R...>) KADRION_INLINE
            {
                ((j0 + R > 0 ? FusedSums::step<K, R>(left, right, even, odd, s, step, taps, S, j0 + R) : void()), ...);
            }
        (std::make_integer_sequence<int, 2 * K>{});
        [&]<int... R>(std::integer_sequence<int, R...>) KADRION_INLINE
        {
            ((j0 + R > 0 && j0 + R <= S ? FusedSums::step<K, R>(left, right, even, odd, s, step, taps, S, j0 + R)
                                        : void()),
             ...);
        }
        (std::make_integer_sequence<int, 2 * K>{});
        for (int k = 0; k < K; ++k)
            acc[k] = even[k] + odd[k];
    }
};

__attribute__((target("avx2,fma"))) void blurRowsFused(uchar *bits, qsizetype stride, int width, const double *taps,
                                                       int S, int y0, int y1, Pixels px)
{
    rowPass<FusedSums>(bits, stride, width, taps, S, y0, y1, px);
}

__attribute__((target("avx2,fma"))) void blurColumnsFused(const ColumnRows &rows, int width, int height,
                                                          const double *taps, int S, int b0, int b1, Pixels px)
{
    columnPass<FusedSums>(rows, width, height, taps, S, b0, b1, px);
}
#endif

// Whether the fused passes apply: exact sums and a processor with fused multiply-add.
bool useFused(const double *taps, int S)
{
#ifdef KADRION_FUSED_SUMS
    return sumsExact(taps, S) && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    (void)taps;
    (void)S;
    return false;
#endif
}

// The two passes for one kernel.
struct Passes {
    void (*rows)(uchar *, qsizetype, int, const double *, int, int, int, Pixels);
    void (*columns)(const ColumnRows &, int, int, const double *, int, int, int, Pixels);
};

Passes passesFor(bool fused)
{
#ifdef KADRION_FUSED_SUMS
    if (fused)
        return {&blurRowsFused, &blurColumnsFused};
#endif
    (void)fused;
    return {&blurRows, &blurColumns};
}

// Below this many pixels per task the threads cost more than they save.
constexpr int kPixelsPerTask = 1 << 18;
// A band of a stream is worked on while the reader and writer wait on it: spread
// it over every thread, down to smaller pieces than a whole picture's.
constexpr int kBandPixelsPerTask = 1 << 15;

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

    const Passes passes = passesFor(useFused(taps.data(), S));
    const int groups = (height + kRowGroup - 1) / kRowGroup;
    platform::parallelRows(
        groups,
        [&](int g0, int g1) {
            passes.rows(bits, stride, width, taps.data(), S, g0 * kRowGroup, std::min(height, g1 * kRowGroup), px);
        },
        std::max(1, kPixelsPerTask / (kRowGroup * width)));

    const int blocks = (width + kColumnBlock - 1) / kColumnBlock;
    const ColumnRows inPlace{bits, stride, 0, bits, stride, 0, height};
    platform::parallelRows(
        blocks, [&](int b0, int b1) { passes.columns(inPlace, width, height, taps.data(), S, b0, b1, px); },
        std::max(1, kPixelsPerTask / (kColumnBlock * height)));
}

GaussianBlurPasses::GaussianBlurPasses(double radius)
{
    GaussianKernel kernel;
    MakeGaussianKernel(kernel, radius, 255, 1);
    m_reach = kernel.Size;
    for (int j = -m_reach; j <= m_reach; ++j)
        m_taps.push_back(kernel.weight(j));
    m_fused = useFused(m_taps.data(), m_reach);
}

void GaussianBlurPasses::blurRows(uchar *rows, qsizetype stride, int width, int count) const
{
    // Shares of whole row groups, so no lane is left idle inside a band.
    const int groups = (count + kRowGroup - 1) / kRowGroup;
    platform::parallelRows(
        groups,
        [&](int g0, int g1) {
            passesFor(m_fused).rows(rows, stride, width, m_taps.data(), m_reach, g0 * kRowGroup,
                                    std::min(count, g1 * kRowGroup), {true});
        },
        std::max(1, kBandPixelsPerTask / (kRowGroup * width)));
}

void GaussianBlurPasses::blurColumns(const uchar *window, qsizetype stride, int windowFirst, int width, int height,
                                     int y0, int count, uchar *out, qsizetype outStride) const
{
    const ColumnRows rows{window, stride, windowFirst, out, outStride, y0, y0 + count};
    const int blocks = (width + kColumnBlock - 1) / kColumnBlock;
    platform::parallelRows(
        blocks,
        [&](int b0, int b1) {
            passesFor(m_fused).columns(rows, width, height, m_taps.data(), m_reach, b0, b1, {true});
        },
        std::max(1, kBandPixelsPerTask / (kColumnBlock * count)));
}

} // namespace text
