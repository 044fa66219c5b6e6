#include "Blur.h"

#include "GaussLine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::raster {

namespace detail {

namespace {

constexpr double kMaxSigma = 500;
constexpr double kBoxFrom = 2.5;

// Wider vector units where the processor has them, picked when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KADRION_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KADRION_VECTOR_CLONES
#endif

typedef std::int32_t V4i __attribute__((vector_size(16)));
typedef float V4f __attribute__((vector_size(16)));

// One box pass of half-width r with the border sample repeated.
KADRION_VECTOR_CLONES
void boxPass(const Sample *__restrict in, Sample *__restrict out, int n, int lanes, int r, std::int32_t *__restrict sum)
{
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int k = 0; k < lanes; ++k)
        sum[k] = (r + 1) * in[k];
    for (int j = 1; j <= r; ++j) {
        const Sample *s = in + static_cast<size_t>(std::min(j, n - 1)) * lanes;
        for (int k = 0; k < lanes; ++k)
            sum[k] += s[k];
    }
    for (int i = 0; i < n; ++i) {
        const Sample *add = in + static_cast<size_t>(std::min(i + r + 1, n - 1)) * lanes;
        const Sample *sub = in + static_cast<size_t>(std::max(i - r, 0)) * lanes;
        Sample *o = out + static_cast<size_t>(i) * lanes;
        int k = 0;
        // Four lanes per step, written out: the compiler does not vectorise this loop itself.
        for (; k + 4 <= lanes; k += 4) {
            V4i s, a, b;
            std::memcpy(&s, sum + k, sizeof s);
            std::memcpy(&a, add + k, sizeof a);
            std::memcpy(&b, sub + k, sizeof b);
            const V4f f = __builtin_convertvector(s, V4f) * inv + 0.5f;
            const V4i v = __builtin_convertvector(f, V4i);
            std::memcpy(o + k, &v, sizeof v);
            s += a - b;
            std::memcpy(sum + k, &s, sizeof s);
        }
        for (; k < lanes; ++k) {
            o[k] = static_cast<Sample>(static_cast<float>(sum[k]) * inv + 0.5f);
            sum[k] += add[k] - sub[k];
        }
    }
}

// out[m] = Σ taps[j] · pad[m + j · lanes]. Short runs of samples take all taps
// while their sums stay in the first-level cache.
KADRION_VECTOR_CLONES
void applyTaps(const float *pad, const float *taps, int ntaps, int lanes, size_t len, Sample *out)
{
    constexpr size_t kRun = 256;
    for (size_t m0 = 0; m0 < len; m0 += kRun) {
        const size_t run = std::min(kRun, len - m0);
        float a[kRun];
        for (size_t m = 0; m < run; ++m)
            a[m] = 0.5f;
        for (int j = 0; j < ntaps; ++j) {
            const float *__restrict s = pad + static_cast<size_t>(j) * lanes + m0;
            const float t = taps[j];
            for (size_t m = 0; m < run; ++m)
                a[m] += t * s[m];
        }
        for (size_t m = 0; m < run; ++m)
            out[m0 + m] = static_cast<Sample>(a[m]);
    }
}

// Widths of three boxes whose cascade has the variance of the Gaussian.
std::vector<int> boxRadii(double sigma)
{
    const int n = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    const double mIdeal = (12.0 * sigma * sigma - n * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4.0);
    const int m = static_cast<int>(std::lround(mIdeal));
    std::vector<int> r(n);
    for (int i = 0; i < n; ++i)
        r[i] = ((i < m ? wl : wu) - 1) / 2;
    return r;
}

// Exact Gaussian taps, normalised to sum 1.
std::vector<float> gaussTaps(double sigma)
{
    const int R = std::max(1, static_cast<int>(std::ceil(3.0 * sigma)));
    std::vector<double> w(2 * R + 1);
    double total = 0;
    for (int j = -R; j <= R; ++j)
        total += w[j + R] = std::exp(-0.5 * (j / sigma) * (j / sigma));
    std::vector<float> taps(w.size());
    for (size_t i = 0; i < w.size(); ++i)
        taps[i] = static_cast<float>(w[i] / total);
    return taps;
}

} // namespace

int gaussianLineReach(double sigma)
{
    if (!(sigma > 0))
        return 0;
    sigma = std::min(sigma, kMaxSigma);
    if (sigma >= kBoxFrom) {
        const std::vector<int> radii = boxRadii(sigma);
        return radii[0] + radii[1] + radii[2];
    }
    return static_cast<int>(gaussTaps(sigma).size() / 2);
}

LineFilter gaussianLineFilter(double sigma)
{
    sigma = std::min(sigma, kMaxSigma);
    if (sigma >= kBoxFrom) {
        const std::vector<int> radii = boxRadii(sigma);
        return [radii](const Sample *in, Sample *out, int n, int lanes) {
            thread_local std::vector<std::int32_t> sum;
            thread_local std::vector<Sample> tmp;
            sum.resize(lanes);
            tmp.resize(static_cast<size_t>(n) * lanes);
            boxPass(in, out, n, lanes, radii[0], sum.data());
            boxPass(out, tmp.data(), n, lanes, radii[1], sum.data());
            boxPass(tmp.data(), out, n, lanes, radii[2], sum.data());
        };
    }
    const std::vector<float> taps = gaussTaps(sigma);
    return [taps](const Sample *in, Sample *out, int n, int lanes) {
        // Tap by tap over the whole line padded with its edge samples, so the
        // inner loop runs over contiguous samples.
        const int R = static_cast<int>(taps.size() / 2);
        const size_t len = static_cast<size_t>(n) * lanes;
        thread_local std::vector<float> pad;
        pad.resize(len + 2 * static_cast<size_t>(R) * lanes);
        for (int j = 0; j < R; ++j)
            for (int k = 0; k < lanes; ++k) {
                pad[static_cast<size_t>(j) * lanes + k] = static_cast<float>(in[k]);
                pad[len + static_cast<size_t>(R + j) * lanes + k] = static_cast<float>(in[len - lanes + k]);
            }
        for (size_t m = 0; m < len; ++m)
            pad[static_cast<size_t>(R) * lanes + m] = static_cast<float>(in[m]);
        applyTaps(pad.data(), taps.data(), static_cast<int>(taps.size()), lanes, len, out);
    };
}

void gaussianBlurPlane(const QImage &source, const Plane &target, double sigma)
{
    const LineFilter f = sigma > 0 ? gaussianLineFilter(sigma) : LineFilter();
    runSeparable(source, target, f, f);
}

void gaussianBlurPlane(const Plane &p, double sigma)
{
    if (!(sigma > 0))
        return;
    const LineFilter f = gaussianLineFilter(sigma);
    runSeparable(p, f, f);
}

} // namespace detail

void blur(QImage &img, const BlurParams &p)
{
    if (!(p.radius > 0) || img.isNull())
        return;
    const QImage::Format original = img.format();
    switch (original) {
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_Grayscale8:
        break;
    case QImage::Format_ARGB32:
        img.convertTo(QImage::Format_ARGB32_Premultiplied);
        break;
    default:
        img.convertTo(QImage::Format_RGB888);
        break;
    }
    if (img.isDetached()) {
        detail::gaussianBlurPlane(detail::planeOf(img), p.radius);
    } else { // shared with the caller's copy: filter into a new picture rather than copy first
        QImage out(img.size(), img.format());
        if (out.isNull())
            return;
        detail::gaussianBlurPlane(img, detail::planeOf(out), p.radius);
        img = out;
    }
    if (original == QImage::Format_ARGB32)
        img.convertTo(QImage::Format_ARGB32);
}

int blurReach(const BlurParams &p)
{
    return detail::gaussianLineReach(p.radius);
}

void blur(QImage &img, const BlurParams &p, const Selection &selection)
{
    withinSelectionInPlace(img, selection, [&](QImage &i) { blur(i, p); });
}

} // namespace platform::raster
