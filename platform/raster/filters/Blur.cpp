#include "Blur.h"

#include "GaussLine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform::raster {

namespace detail {

namespace {

constexpr double kMaxSigma = 500;
constexpr double kBoxFrom = 2.5;

// One box pass of half-width r with the border sample repeated.
void boxPass(const Sample *in, Sample *out, int n, int lanes, int r, std::int32_t *sum)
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
        for (int k = 0; k < lanes; ++k) {
            o[k] = static_cast<Sample>(static_cast<float>(sum[k]) * inv + 0.5f);
            sum[k] += add[k] - sub[k];
        }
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

// Exact Gaussian taps in 1/16384, summing to exactly 16384.
std::vector<std::int32_t> gaussTaps(double sigma)
{
    const int R = std::max(1, static_cast<int>(std::ceil(3.0 * sigma)));
    std::vector<double> w(2 * R + 1);
    double total = 0;
    for (int j = -R; j <= R; ++j)
        total += w[j + R] = std::exp(-0.5 * (j / sigma) * (j / sigma));
    std::vector<std::int32_t> taps(w.size());
    std::int32_t sum = 0;
    for (size_t i = 0; i < w.size(); ++i)
        sum += taps[i] = static_cast<std::int32_t>(std::lround(w[i] / total * 16384));
    taps[R] += 16384 - sum;
    return taps;
}

} // namespace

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
    const std::vector<std::int32_t> taps = gaussTaps(sigma);
    return [taps](const Sample *in, Sample *out, int n, int lanes) {
        // Tap by tap over the whole line padded with its edge samples, so the
        // inner loop runs over contiguous samples.
        const int R = static_cast<int>(taps.size() / 2);
        const size_t len = static_cast<size_t>(n) * lanes;
        thread_local std::vector<Sample> pad;
        thread_local std::vector<std::int32_t> acc;
        pad.resize(len + 2 * static_cast<size_t>(R) * lanes);
        acc.assign(len, 8192);
        for (int j = 0; j < R; ++j) {
            std::copy(in, in + lanes, pad.begin() + static_cast<size_t>(j) * lanes);
            std::copy(in + len - lanes, in + len, pad.begin() + len + static_cast<size_t>(R + j) * lanes);
        }
        std::copy(in, in + len, pad.begin() + static_cast<size_t>(R) * lanes);
        std::int32_t *a = acc.data();
        for (size_t j = 0; j < taps.size(); ++j) {
            const Sample *s = pad.data() + j * lanes;
            const std::int32_t t = taps[j];
            for (size_t m = 0; m < len; ++m)
                a[m] += t * s[m];
        }
        for (size_t m = 0; m < len; ++m)
            out[m] = static_cast<Sample>(a[m] >> 14);
    };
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
    detail::gaussianBlurPlane(detail::planeOf(img), p.radius);
    if (original == QImage::Format_ARGB32)
        img.convertTo(QImage::Format_ARGB32);
}

void blur(QImage &img, const BlurParams &p, const Selection &selection)
{
    withinSelectionInPlace(img, selection, [&](QImage &i) { blur(i, p); });
}

} // namespace platform::raster
